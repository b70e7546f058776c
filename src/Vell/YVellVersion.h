#pragma once

#include "YVellObject.h"

#include <QString>

// The components of a version, from the most significant; also the resolution of comparisons.
enum TVellVersionComponent { vcMajor, vcMinor, vcRelease, vcBuild };

// A four-part version number; immutable. Comparisons at a resolution look only at the components up
// to and including it; a nil iOther makes every comparison false.
class YVellVersion : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{5D614A25-7115-43F4-8994-4CC569C16112}";

    using YVellObject::IsEqual;

    virtual qint32 Major() const = 0;
    virtual qint32 Minor() const = 0;
    virtual qint32 Release() const = 0;
    virtual qint32 Build() const = 0;
    virtual qint32 Components(TVellVersionComponent iComponent) const = 0;

    virtual bool IsEqual(const YVellVersion* iOther, TVellVersionComponent iResolution) const = 0;
    virtual bool IsLessThan(const YVellVersion* iOther, TVellVersionComponent iResolution) const = 0;
    virtual bool IsLessOrEqual(const YVellVersion* iOther, TVellVersionComponent iResolution) const = 0;
    virtual bool IsGreaterThan(const YVellVersion* iOther, TVellVersionComponent iResolution) const = 0;
    virtual bool IsGreaterOrEqual(const YVellVersion* iOther, TVellVersionComponent iResolution) const = 0;
    virtual bool IsNewerThan(const YVellVersion* iOther, TVellVersionComponent iResolution) const = 0;
    virtual bool IsNewerOrEqual(const YVellVersion* iOther, TVellVersionComponent iResolution) const = 0;
    virtual bool IsOlderThan(const YVellVersion* iOther, TVellVersionComponent iResolution) const = 0;
    virtual bool IsOlderOrEqual(const YVellVersion* iOther, TVellVersionComponent iResolution) const = 0;

    // FormatWithObjects of iFormat with major, minor, release and build as integers.
    virtual QString ToStringWithFormat(const QString& iFormat) const = 0;
};
