/*
 * Implements reference counting, destruction, identity and weak references for the library's
 * objects. The last _Release and an explicit Destroy both end in DestroyObject, which runs the
 * destructors and frees the memory only if no reference was left behind. A count of -1 marks an
 * object whose lifetime went wrong: _AddRef and _Release then ignore it, and its memory is kept so
 * that leftover references do not point to freed memory.
 */
#include "TVellObject.h"

#include "TVellWeakReference.h"
#include "Vell.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Memory of an object whose lifetime went wrong is kept on purpose; the leak checker is told so.
void KeepMemory([[maybe_unused]] const void* aBlock)
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_ignore_object(aBlock);
#endif
}

} // namespace

Ref<YVellObject> TVellObject::Create()
{
    return Adopt(new TVellObject());
}

void TVellObject::_AddRef() const noexcept
{
    if (fRefCount.load() != -1)
        fRefCount.fetch_add(1);
}

void TVellObject::_Release() const noexcept
{
    if (fRefCount.load() == -1)
        return;
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    // The function is noexcept, so a failure goes to HandleEscapedException instead of being
    // thrown.
    if (fRefCount.fetch_sub(1) == 1) {
        const QString error = const_cast<TVellObject*>(this)->DestroyObject();
        if (!error.isEmpty())
            HandleEscapedException(EVellError(error));
    }
}

void TVellObject::Destroy()
{
    const int count = fRefCount.load();
    if (count > 0) {
        // The object stays undestroyed because others still refer to it; with -1 their later
        // releases cannot destroy it either.
        fRefCount.store(-1);
        KeepMemory(dynamic_cast<const void*>(this));
        throw EVellError("Destroying object %s with %d existing references. Probably unwanted call of method Free "
                         "or Destroy of this object which has reference counting life management.",
            {NamedAddress(), count});
    }
    const QString error = DestroyObject();
    if (!error.isEmpty())
        throw EVellError(error);
}

// Returns an empty string on success, else the error text, so that Destroy can throw it and
// _Release can report it.
QString TVellObject::DestroyObject()
{
    // Everything needed after the destructors is taken first: the object's members are gone then,
    // but its memory is not released until the count has been checked.
    void* const block = dynamic_cast<void*>(this);
    std::atomic<int>* const count = &fRefCount;
    std::atomic<TVellWeakReference*>* const weak = &fWeakReference;
    const QString name = NamedAddress();

    // Weak references are reset before the destructors start, so they no longer lead to an object
    // that is being taken apart.
    if (TVellWeakReference* reference = weak->load())
        reference->Reset();
    // A count of 1 stands for the destruction itself: a reference taken and released inside a
    // destructor goes 1, 2, 1 and does not start a second destruction.
    count->store(1);
    this->~TVellObject();

    // Loaded again because a destructor may have asked for a weak reference for the first time.
    TVellWeakReference* const reference = weak->load();
    if (reference)
        reference->Reset();
    // Takes back the 1 set above. If a destructor left one reference behind, the count is 2 here
    // and remaining is 1, so the memory is kept.
    const int remaining = count->fetch_sub(1) - 1;
    if (remaining > 0) {
        count->store(-1);
        KeepMemory(block);
        return FormatWithObjects("Remaining %d references after destroying of object %s. Remaining references has "
                                 "been probably created in destructor (or in exception raising constructor) of this "
                                 "object.",
            {remaining, name});
    }
    if (reference)
        reference->_Release();
    ::operator delete(block);
    return {};
}

QString TVellObject::Info() const
{
    QString details = InfoDetails();
    if (details.isEmpty())
        details = FormatWithObjects("%s(%d)", {IdentityIdentifier(), RefCount()});
    return FormatWithObjects("<%s: %s>", {ClassName(), details});
}

bool TVellObject::IsIdentical(const YVellObject* iOther) const
{
    const TVellObject* instance = nullptr;
    return iOther && iOther->Hiding(instance) && instance == this;
}

bool TVellObject::IsEqual(const YVellObject* iOther) const
{
    return IsIdentical(iOther);
}

TVellHash TVellObject::Hash() const
{
    // Zero is the same for all objects, so it agrees with any IsEqual, but it puts them all in one
    // hash bucket.
    WarnBaseHash(this);
    return 0;
}

QString TVellObject::IdentityIdentifier() const
{
    return IdentityIdentifierOf(static_cast<const void*>(this));
}

Ref<YVellWeakReference> TVellObject::WeakReference() const
{
    if (TVellWeakReference* existing = fWeakReference.load())
        return Ref<YVellWeakReference>(existing);
    Ref<TVellWeakReference> created = TVellWeakReference::Create(this);
    TVellWeakReference* expected = nullptr;
    // Threads may race to create the first one. Only one exchange succeeds; a loser's object goes
    // away with its Ref, and all callers return the stored one.
    if (fWeakReference.compare_exchange_strong(expected, created.Get()))
        created->_AddRef(); // the object's own reference, let go when its memory is released
    return Ref<YVellWeakReference>(fWeakReference.load());
}

QString TVellObject::NamedAddress() const
{
    return FormatWithObjects("%s<%s: %p>", {ClassName(), IdentityIdentifier(), static_cast<const void*>(this)});
}
