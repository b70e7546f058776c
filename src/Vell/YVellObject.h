#pragma once

#include "Ref.h"

#include <QString>
#include <QtGlobal>

// Signed 32-bit hash; every hash the library computes has its top bit cleared.
using TVellHash = qint32;

class YVellWeakReference;

[[noreturn]] void RaiseNotSupporting(const QString& aClassName, const char* anInterfaceGuid);
[[noreturn]] void RaiseNotHiding(const char* aRequestedClassName, const QString& anActualClassName);

// Base interface of every shared object. Interfaces derive it virtually and carry their identity as
// Guid; asking an object for another interface (Supporting) or for the class behind it (Hiding) is a
// dynamic cast.
class YVellObject
{
public:
    static constexpr const char* Guid = "{6D1DCD63-6A38-47A8-BF2D-AFA3E78015AE}";

    virtual void _AddRef() const noexcept = 0;
    virtual void _Release() const noexcept = 0;

    virtual QString ClassName() const = 0;
    virtual QString Info() const = 0;
    virtual bool IsIdentical(const YVellObject* iOther) const = 0;
    virtual bool IsEqual(const YVellObject* iOther) const = 0;
    virtual TVellHash Hash() const = 0;
    virtual QString IdentityIdentifier() const = 0;
    virtual Ref<YVellWeakReference> WeakReference() const = 0;

    template <class Y> bool Supporting() const { return dynamic_cast<const Y*>(this) != nullptr; }

    template <class Y> bool Supporting(Ref<Y>& rObject) const
    {
        rObject = Ref<Y>(dynamic_cast<Y*>(const_cast<YVellObject*>(this)));
        return bool(rObject);
    }

    template <class Y> Ref<Y> GetSupported() const
    {
        Ref<Y> result;
        if (!Supporting(result))
            RaiseNotSupporting(ClassName(), Y::Guid);
        return result;
    }

    template <class T> bool Hiding() const { return dynamic_cast<const T*>(this) != nullptr; }

    template <class T> bool Hiding(T*& rInstance) const
    {
        rInstance = dynamic_cast<T*>(const_cast<YVellObject*>(this));
        return rInstance != nullptr;
    }

    template <class T> T* GetHidden() const
    {
        T* instance = nullptr;
        if (!Hiding(instance))
            RaiseNotHiding(T::StaticClassName, ClassName());
        return instance;
    }

protected:
    virtual ~YVellObject() = default;
};

// Non-owning reference that knows whether its target still lives.
class YVellWeakReference : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{E28A8250-F108-4590-A5B4-0A4115676972}";

    virtual bool Exists() const = 0;
    virtual Ref<YVellObject> StrongReference() const = 0;
    virtual void Reset() = 0;
};

// An object that can make a copy of the same kind that later changes of this one do not affect.
class YVellCopyable : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{3769CBFD-47E7-4363-AB3F-66D33333A15B}";

    virtual Ref<YVellCopyable> Copy() const = 0;
};
