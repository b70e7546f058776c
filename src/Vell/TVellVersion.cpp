/*
 * Builds immutable four-part versions from integers or from separated text and compares them part
 * by part. Both text factories rely on TryParseComponents and differ only in how they report bad
 * text. The ordering predicates all go through CompareTo, which looks no further than the
 * requested resolution. They test for nil first, so a nil other version makes each of them false.
 */
#include "TVellVersion.h"

#include "Vell.h"

#include <QStringList>

namespace {

// On false, rComponents may be partly filled: "1.2.x" split at "." leaves {1, 2, 0, 0}. Callers
// may use it only after true.
bool TryParseComponents(const QString& aText, const QString& aSeparatorChars, std::array<qint32, 4>& rComponents)
{
    const QStringList parts = SplitAtAnyOf(aText, aSeparatorChars);
    // Only an empty text gives no parts. A text of separators alone gives empty parts, which fail
    // in toInt below.
    if (parts.isEmpty())
        return false;
    rComponents = {0, 0, 0, 0};
    // Parts past the fourth are not even checked, so "1.2.3.4.x" split at "." still parses.
    for (qsizetype i = 0; i < qMin(parts.size(), qsizetype(rComponents.size())); ++i) {
        bool ok = false;
        // Blanks around a number are accepted, as in "1. 2". A number outside the qint32 range,
        // such as 2147483648, fails like any other bad part.
        rComponents[size_t(i)] = Trim(parts[i]).toInt(&ok, 10);
        if (!ok)
            return false;
    }
    return true;
}

// The enumerators serve directly as indexes into fComponents, so a value outside this range must
// not reach the array.
bool IsComponent(TVellVersionComponent aComponent)
{
    return aComponent >= vcMajor && aComponent <= vcBuild;
}

} // namespace

Ref<YVellVersion> TVellVersion::Create(qint32 iMajor, qint32 iMinor, qint32 iRelease, qint32 iBuild)
{
    return Adopt(new TVellVersion({iMajor, iMinor, iRelease, iBuild}));
}

Ref<YVellVersion> TVellVersion::Create(const QString& iText, const QString& iSeparatorChars)
{
    std::array<qint32, 4> components;
    if (!TryParseComponents(iText, iSeparatorChars, components))
        throw EConvertError(FormatWithObjects("Text \"%s\" can not convert to %s.", {iText, StaticClassName}));
    return Adopt(new TVellVersion(components));
}

Ref<YVellVersion> TVellVersion::TryCreateFromString(const QString& iText, const QString& iSeparatorChars)
{
    std::array<qint32, 4> components;
    if (!TryParseComponents(iText, iSeparatorChars, components))
        return nullptr;
    return Adopt(new TVellVersion(components));
}

TVellVersion::TVellVersion(const std::array<qint32, 4>& iComponents)
    : fComponents(iComponents)
{ }

qint32 TVellVersion::Major() const
{
    return fComponents[vcMajor];
}

qint32 TVellVersion::Minor() const
{
    return fComponents[vcMinor];
}

qint32 TVellVersion::Release() const
{
    return fComponents[vcRelease];
}

qint32 TVellVersion::Build() const
{
    return fComponents[vcBuild];
}

qint32 TVellVersion::Components(TVellVersionComponent iComponent) const
{
    VELL_ASSERT(IsComponent(iComponent));
    return fComponents[iComponent];
}

// Reads iOther without a nil check, which the calling predicates have to make first.
int TVellVersion::CompareTo(const YVellVersion* iOther, TVellVersionComponent iResolution) const
{
    VELL_ASSERT(IsComponent(iResolution));
    for (int i = vcMajor; i <= iResolution; ++i) {
        const qint32 other = iOther->Components(TVellVersionComponent(i));
        if (fComponents[size_t(i)] != other)
            return fComponents[size_t(i)] < other ? -1 : 1;
    }
    return 0;
}

bool TVellVersion::IsEqual(const YVellVersion* iOther, TVellVersionComponent iResolution) const
{
    // As nil makes every predicate false, the negation of one is not its opposite: against nil,
    // IsLessThan and IsGreaterOrEqual are both false.
    return iOther && CompareTo(iOther, iResolution) == 0;
}

bool TVellVersion::IsLessThan(const YVellVersion* iOther, TVellVersionComponent iResolution) const
{
    return iOther && CompareTo(iOther, iResolution) < 0;
}

bool TVellVersion::IsLessOrEqual(const YVellVersion* iOther, TVellVersionComponent iResolution) const
{
    return iOther && CompareTo(iOther, iResolution) <= 0;
}

bool TVellVersion::IsGreaterThan(const YVellVersion* iOther, TVellVersionComponent iResolution) const
{
    return iOther && CompareTo(iOther, iResolution) > 0;
}

bool TVellVersion::IsGreaterOrEqual(const YVellVersion* iOther, TVellVersionComponent iResolution) const
{
    return iOther && CompareTo(iOther, iResolution) >= 0;
}

bool TVellVersion::IsNewerThan(const YVellVersion* iOther, TVellVersionComponent iResolution) const
{
    return IsGreaterThan(iOther, iResolution);
}

bool TVellVersion::IsNewerOrEqual(const YVellVersion* iOther, TVellVersionComponent iResolution) const
{
    return IsGreaterOrEqual(iOther, iResolution);
}

bool TVellVersion::IsOlderThan(const YVellVersion* iOther, TVellVersionComponent iResolution) const
{
    return IsLessThan(iOther, iResolution);
}

bool TVellVersion::IsOlderOrEqual(const YVellVersion* iOther, TVellVersionComponent iResolution) const
{
    return IsLessOrEqual(iOther, iResolution);
}

bool TVellVersion::IsEqual(const YVellObject* iOther) const
{
    // The cast gives null for an object that is no version, which the other overload answers with
    // false.
    return IsEqual(dynamic_cast<const YVellVersion*>(iOther), vcBuild);
}

TVellHash TVellVersion::Hash() const
{
    // Summed without sign so that large components wrap instead of overflowing.
    quint32 sum = 0;
    for (qint32 component : fComponents)
        sum += quint32(component);
    return TVellHash(sum & 0x7FFFFFFF);
}

QString TVellVersion::ToStringWithFormat(const QString& iFormat) const
{
    return FormatWithObjects(iFormat, {Major(), Minor(), Release(), Build()});
}

QString TVellVersion::Info() const
{
    QString result = FormatWithObjects("%d.%.2d", {Major(), Minor()});
    // A zero release is still written when a build follows, or the build would be read as the
    // release.
    if (Release() != 0 || Build() != 0)
        result += FormatWithObjects(".%.3d", {Release()});
    if (Build() != 0)
        result += FormatWithObjects(".%.4d", {Build()});
    return result;
}

Ref<YVellCopyable> TVellVersion::Copy() const
{
    return Ref<YVellCopyable>(const_cast<TVellVersion*>(this));
}
