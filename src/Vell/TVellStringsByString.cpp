/*
 * Maps texts to texts on top of the string-keyed dictionary, which holds the values as objects.
 * Values are wrapped on the way in and unwrapped on the way out, so NullString and a nil value
 * stand for each other. The factories differ only in the key comparator and the implicit value
 * they give the constructor. Complete fills in a template by looking up its keys through Items.
 */
#include "TVellStringsByString.h"

#include "TVellDefaultComparator.h"
#include "TVellString.h"
#include "TVellStringComparator.h"

Ref<YVellStringsByString> TVellStringsByString::CreateWithKeyCompareMode(TVellStringCompareMode aKeyCompareMode)
{
    return Adopt(new TVellStringsByString(
        DefaultBucketCount, nullptr, TVellStringComparator::CreateWithCompareMode(aKeyCompareMode)));
}

Ref<YVellStringsByString> TVellStringsByString::CreateWithImplicitValue(const NullableString& anImplicitValue)
{
    // Keys go by the shared default comparator here, whereas the other two factories build a
    // TVellStringComparator for the requested mode.
    return Adopt(new TVellStringsByString(
        DefaultBucketCount, TVellString::Wrap(anImplicitValue), TVellDefaultComparator::Shared()));
}

Ref<YVellStringsByString> TVellStringsByString::Create(
    TVellStringCompareMode aKeyCompareMode, const NullableString& anImplicitValue)
{
    return Adopt(new TVellStringsByString(DefaultBucketCount, TVellString::Wrap(anImplicitValue),
        TVellStringComparator::CreateWithCompareMode(aKeyCompareMode)));
}

NullableString TVellStringsByString::Items(const NullableString& iKey) const
{
    NullableString value;
    // The reference returned by GetValue lives until the end of this statement, so the raw pointer
    // must be used within it.
    TVellString::Unwrapped(GetValue(iKey).Get(), value);
    return value;
}

// Copies aTemplate and replaces each marked key by its value. With '{' and '}' as marks and name
// mapped to Bob, "Hi {name}{{1}}" gives "Hi Bob{1}".
QString TVellStringsByString::Complete(const QString& aTemplate, QChar aKeyPrefix, QChar aKeyPostfix) const
{
    QString result;
    qsizetype i = 0;
    while (i < aTemplate.size()) {
        const QChar c = aTemplate[i++];
        // i has already moved past c, so this looks at the character after it.
        const bool doubled = i < aTemplate.size() && aTemplate[i] == c;
        // The prefix is tested before the postfix, so both marks may be the same character: with
        // '%' for both, "%name%" is a key and "%%" gives one '%'.
        if (c == aKeyPrefix && doubled) {
            result += aKeyPrefix;
            ++i;
        } else if (c == aKeyPrefix) {
            const qsizetype end = aTemplate.indexOf(aKeyPostfix, i);
            // A prefix with no postfix after it ends the result there: "Hi {na" gives "Hi ".
            if (i == aTemplate.size() || end < 0)
                break;
            result += Items(aTemplate.mid(i, end - i));
            // Scanning resumes in the template after the postfix, so marks inside the inserted
            // value are not expanded.
            i = end + 1;
        } else if (c == aKeyPostfix && doubled) {
            result += aKeyPostfix;
            ++i;
        } else if (c != aKeyPostfix) {
            // A single postfix outside a key reaches no branch and is left out: "a}b" gives "ab".
            result += c;
        }
    }
    return result;
}

Ref<YVellStringsByString> TVellStringsByString::MutableCopy() const
{
    return DeepDictionaryCopy().As<YVellStringsByString>();
}

Ref<YVellImmutableStringsByString> TVellStringsByString::FrozenCopy() const
{
    return FrozenDictionaryCopy().As<YVellImmutableStringsByString>();
}

Ref<YVellStringsByString> TVellStringsByString::EmptyCopy() const
{
    return EmptyDictionaryCopy().As<YVellStringsByString>();
}

void TVellStringsByString::SetItems(const NullableString& iKey, const NullableString& iValue)
{
    SetValue(iKey, TVellString::Wrap(iValue));
}

Ref<YVellImmutableStringsByString> TVellStringsByString::Freeze()
{
    return FreezeDictionary().As<YVellImmutableStringsByString>();
}

Ref<YVellCopyable> TVellStringsByString::Copy() const
{
    return DictionaryCopy().As<YVellCopyable>();
}

Ref<TVellDictionary> TVellStringsByString::CreateSameClass(int aBucketCount, const Ref<YVellObject>& anImplicitValue,
    const Ref<YVellHashEqualityComparator>& aKeyComparator) const
{
    // Passes all three settings on, so the new map compares keys as the caller asks and not by a
    // default.
    return Adopt(new TVellStringsByString(aBucketCount, anImplicitValue, aKeyComparator));
}
