#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

// Owning reference to a reference-counted object of the library. Copying adds one to the target's
// count, destruction drops one; an empty Ref is the nil reference. T is an interface (Y...) or a
// class (T...) deriving YVellObject.
template <class T> class Ref
{
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept { }
    Ref(T* aTarget) noexcept
        : fTarget(aTarget)
    {
        AddRef();
    }
    Ref(const Ref& anOther) noexcept
        : fTarget(anOther.fTarget)
    {
        AddRef();
    }
    Ref(Ref&& anOther) noexcept
        : fTarget(std::exchange(anOther.fTarget, nullptr))
    { }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& anOther) noexcept
        : fTarget(anOther.Get())
    {
        AddRef();
    }

    ~Ref() { Release(); }

    Ref& operator=(Ref anOther) noexcept
    {
        std::swap(fTarget, anOther.fTarget);
        return *this;
    }

    T* Get() const noexcept { return fTarget; }
    T* operator->() const noexcept { return fTarget; }
    T& operator*() const noexcept { return *fTarget; }
    explicit operator bool() const noexcept { return fTarget != nullptr; }

    // The same object through another of its interfaces, or nil when it has none such.
    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(fTarget)); }

    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.fTarget == nullptr; }

private:
    void AddRef() const noexcept
    {
        if (fTarget)
            fTarget->_AddRef();
    }
    void Release() noexcept
    {
        if (fTarget)
            std::exchange(fTarget, nullptr)->_Release();
    }

    T* fTarget = nullptr;
};
