/*
 * Keeps an uncounted pointer to its target and turns it into a counted reference on request. After
 * Reset, Exists is false and StrongReference gives nil. Equality and hash rest on the weak
 * reference's own address, so they stay the same when the target goes.
 */
#include "TVellWeakReference.h"

#include "Vell.h"

Ref<TVellWeakReference> TVellWeakReference::Create(const TVellObject* aTarget)
{
    return Adopt(new TVellWeakReference(aTarget));
}

TVellWeakReference::TVellWeakReference(const TVellObject* aTarget)
    : fTarget(aTarget)
{ }

bool TVellWeakReference::Exists() const
{
    return fTarget != nullptr;
}

Ref<YVellObject> TVellWeakReference::StrongReference() const
{
    return Ref<YVellObject>(const_cast<TVellObject*>(fTarget));
}

void TVellWeakReference::Reset()
{
    fTarget = nullptr;
}

QString TVellWeakReference::Info() const
{
    if (!fTarget)
        return QStringLiteral("<Weak=nil>");
    return FormatWithObjects("<Weak=%s>", {fTarget->NamedAddress()});
}

bool TVellWeakReference::IsEqual(const YVellObject* iOther) const
{
    return IsIdentical(iOther);
}

TVellHash TVellWeakReference::Hash() const
{
    return TVellHash(quintptr(this) & 0x7FFFFFFF);
}
