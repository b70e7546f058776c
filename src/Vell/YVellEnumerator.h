#pragma once

#include "Vell.h"

#include <cstddef>
#include <type_traits>

// Forward or backward cursor over a container. Each Next yields one item and its index; at the end
// it answers false, the index is -1 and the out value is nil (or the unwrapped form of nil).
class YVellEnumerator : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{DB172753-BB0A-4AD0-BFFE-CE856D2B7F70}";

    // Receives one enumerated item (or nil at the end) and writes it to an out argument.
    using TItemTaker = std::function<void(const Ref<YVellObject>& anItem)>;

    // Hands the next item to aTake and reports its index; false and -1 at the end. The cursor moves
    // on only when aTake returns normally.
    virtual bool NextItem(const TItemTaker& aTake, int& oIndex) = 0;

    // The next item asked for interface Y; a nil item is delivered as nil, an item without Y raises.
    template <class Y> bool Next(Ref<Y>& oObject)
    {
        int index;
        return Next(oObject, index);
    }
    template <class Y> bool Next(Ref<Y>& oObject, int& oIndex) { return NextInto(TakeAs(oObject), oIndex); }

    // The next item converted to a plain value by anUnwrappingMethod (TVellString::Unwrapped, ...).
    template <class T> bool Next(T& oUnwrapped, std::type_identity_t<TVellUnwrappingMethod<T>> anUnwrappingMethod)
    {
        int index;
        return Next(oUnwrapped, anUnwrappingMethod, index);
    }
    template <class T>
    bool Next(T& oUnwrapped, std::type_identity_t<TVellUnwrappingMethod<T>> anUnwrappingMethod, int& oIndex)
    {
        return NextInto(TakeUnwrapped(oUnwrapped, anUnwrappingMethod), oIndex);
    }

protected:
    template <class Y> static TItemTaker TakeAs(Ref<Y>& oObject)
    {
        return [&oObject](const Ref<YVellObject>& anItem) {
            oObject = anItem ? anItem->template GetSupported<Y>() : Ref<Y>();
        };
    }
    template <class T> static TItemTaker TakeUnwrapped(T& oUnwrapped, const TVellUnwrappingMethod<T>& aMethod)
    {
        return [&oUnwrapped, aMethod](const Ref<YVellObject>& anItem) { aMethod(anItem.Get(), oUnwrapped); };
    }

private:
    bool NextInto(const TItemTaker& aTake, int& oIndex)
    {
        const bool found = NextItem(aTake, oIndex);
        if (!found)
            aTake(nullptr);
        return found;
    }
};

// A cursor yielding the key and the value of each pair together; each of the two is asked for an
// interface or unwrapped.
class YVellPairEnumerator : public virtual YVellEnumerator
{
public:
    static constexpr const char* Guid = "{EA7E2979-22DC-444F-B219-109FE03EA267}";

    using TPairTaker = std::function<void(const Ref<YVellObject>& aKey, const Ref<YVellObject>& aValue)>;

    // Hands the key and the value of the next pair to aTake; false and -1 at the end.
    virtual bool NextPair(const TPairTaker& aTake, int& oIndex) = 0;

    using YVellEnumerator::Next;

    template <class K, class V> bool Next(Ref<K>& oKey, Ref<V>& oValue)
    {
        return NextPairInto(TakeAs(oKey), TakeAs(oValue));
    }
    template <class K, class V>
    bool Next(K& oKey, std::type_identity_t<TVellUnwrappingMethod<K>> aKeyUnwrappingMethod, Ref<V>& oValue)
    {
        return NextPairInto(TakeUnwrapped(oKey, aKeyUnwrappingMethod), TakeAs(oValue));
    }
    template <class K, class V>
    bool Next(Ref<K>& oKey, V& oValue, std::type_identity_t<TVellUnwrappingMethod<V>> aValueUnwrappingMethod)
    {
        return NextPairInto(TakeAs(oKey), TakeUnwrapped(oValue, aValueUnwrappingMethod));
    }
    template <class K, class V>
    bool Next(K& oKey, std::type_identity_t<TVellUnwrappingMethod<K>> aKeyUnwrappingMethod, V& oValue,
        std::type_identity_t<TVellUnwrappingMethod<V>> aValueUnwrappingMethod)
    {
        return NextPairInto(TakeUnwrapped(oKey, aKeyUnwrappingMethod), TakeUnwrapped(oValue, aValueUnwrappingMethod));
    }

private:
    bool NextPairInto(const TItemTaker& aTakeKey, const TItemTaker& aTakeValue)
    {
        int index;
        const bool found = NextPair(
            [&](const Ref<YVellObject>& aKey, const Ref<YVellObject>& aValue) {
                aTakeKey(aKey);
                aTakeValue(aValue);
            },
            index);
        if (!found) {
            aTakeKey(nullptr);
            aTakeValue(nullptr);
        }
        return found;
    }
};

// Lets range-for walk an enumerator, each item asked for interface Y:
//     for (const Ref<YVellString>& text : Enumerate<YVellString>(list->Enumerator()))
template <class Y> class TVellEnumeration
{
public:
    class Iterator
    {
    public:
        using value_type = Ref<Y>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(YVellEnumerator* anEnumerator)
            : fEnumerator(anEnumerator)
        {
            ++*this;
        }

        const Ref<Y>& operator*() const { return fCurrent; }
        Iterator& operator++()
        {
            if (!fEnumerator->Next(fCurrent))
                fEnumerator = nullptr;
            return *this;
        }
        void operator++(int) { ++*this; }
        // Only the end is ever compared: an iterator is at the end once its enumerator is exhausted.
        bool operator==(const Iterator& anOther) const { return fEnumerator == anOther.fEnumerator; }

    private:
        YVellEnumerator* fEnumerator = nullptr;
        Ref<Y> fCurrent;
    };

    explicit TVellEnumeration(Ref<YVellEnumerator> anEnumerator)
        : fEnumerator(std::move(anEnumerator))
    { }

    Iterator begin() const { return Iterator(fEnumerator.Get()); }
    Iterator end() const { return Iterator(); }

private:
    Ref<YVellEnumerator> fEnumerator;
};

template <class Y = YVellObject> TVellEnumeration<Y> Enumerate(Ref<YVellEnumerator> anEnumerator)
{
    return TVellEnumeration<Y>(std::move(anEnumerator));
}
