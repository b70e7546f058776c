#pragma once

#include "YVellObject.h"

#include <atomic>

class TVellWeakReference;

// Names a class of the library: its spelled name for messages and Info, also for GetHidden.
#define VELL_CLASS(aClassName)                                                                                         \
public:                                                                                                                \
    static constexpr const char* StaticClassName = #aClassName;                                                        \
    QString ClassName() const override                                                                                 \
    {                                                                                                                  \
        return QString::fromLatin1(StaticClassName);                                                                   \
    }                                                                                                                  \
                                                                                                                       \
private:

// Base class of every shared object: intrusive atomic reference counting, one weak reference, Info,
// identity, equality and hashing.
//
// Lifetime: an object is made only by a static factory of its class, which passes the new object
// to Adopt. The count is 1 while the constructors run, so references taken and dropped by a
// constructor cannot destroy the half-built object; Adopt brings it to 0 and hands out the first
// owning reference. The last reference let go destroys the object.
//
// Explicit destruction is Destroy(). Called while owning references exist, it switches counting off
// (count -1), keeps the object and throws the "Destroying object" error. When a destructor leaves
// references behind, counting is switched off, the memory is kept and the "Remaining ... references"
// error is thrown by Destroy(), or handed to HandleEscapedException when the last reference let go,
// since a reference drop cannot throw. The object's destructors have run by then, so the references
// left behind must not be used or let go.
class TVellObject : public virtual YVellObject
{
    VELL_CLASS(TVellObject)

public:
    static Ref<YVellObject> Create();

    void _AddRef() const noexcept override;
    void _Release() const noexcept override;

    QString Info() const override;
    bool IsIdentical(const YVellObject* iOther) const override;
    bool IsEqual(const YVellObject* iOther) const override;
    TVellHash Hash() const override;
    QString IdentityIdentifier() const override;
    Ref<YVellWeakReference> WeakReference() const override;

    // The number of owning references; -1 once counting is switched off by a lifetime error.
    int RefCount() const { return fRefCount.load(); }

    void Destroy();

    // "ClassName<IdentityIdentifier: Address>", as lifetime messages and weak references name objects.
    QString NamedAddress() const;

protected:
    TVellObject() = default;
    ~TVellObject() override = default;

    // Describes the object's state for Info; empty gives the identity identifier and the count.
    virtual QString InfoDetails() const { return {}; }

    // Finishes construction: the count drops from 1 to 0 and the first owning reference is taken.
    template <class T> static Ref<T> Adopt(T* aNewObject)
    {
        static_cast<TVellObject*>(aNewObject)->fRefCount.fetch_sub(1);
        return Ref<T>(aNewObject);
    }

private:
    QString DestroyObject();

    mutable std::atomic<int> fRefCount{1};
    mutable std::atomic<TVellWeakReference*> fWeakReference{nullptr};
};
