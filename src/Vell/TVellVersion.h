#pragma once

#include "TVellObject.h"
#include "YVellVersion.h"

#include <array>

class TVellVersion : public TVellObject, public virtual YVellVersion, public virtual YVellCopyable
{
    VELL_CLASS(TVellVersion)

public:
    static Ref<YVellVersion> Create(qint32 iMajor, qint32 iMinor, qint32 iRelease, qint32 iBuild);
    // Parts of iText between any of iSeparatorChars give the components; missing ones are 0, those
    // past the fourth are ignored. An empty text or a part that is no integer throws EConvertError.
    static Ref<YVellVersion> Create(const QString& iText, const QString& iSeparatorChars);
    // The same, with nil where Create throws.
    static Ref<YVellVersion> TryCreateFromString(const QString& iText, const QString& iSeparatorChars);

    qint32 Major() const override;
    qint32 Minor() const override;
    qint32 Release() const override;
    qint32 Build() const override;
    qint32 Components(TVellVersionComponent iComponent) const override;

    bool IsEqual(const YVellVersion* iOther, TVellVersionComponent iResolution) const override;
    bool IsLessThan(const YVellVersion* iOther, TVellVersionComponent iResolution) const override;
    bool IsLessOrEqual(const YVellVersion* iOther, TVellVersionComponent iResolution) const override;
    bool IsGreaterThan(const YVellVersion* iOther, TVellVersionComponent iResolution) const override;
    bool IsGreaterOrEqual(const YVellVersion* iOther, TVellVersionComponent iResolution) const override;
    bool IsNewerThan(const YVellVersion* iOther, TVellVersionComponent iResolution) const override;
    bool IsNewerOrEqual(const YVellVersion* iOther, TVellVersionComponent iResolution) const override;
    bool IsOlderThan(const YVellVersion* iOther, TVellVersionComponent iResolution) const override;
    bool IsOlderOrEqual(const YVellVersion* iOther, TVellVersionComponent iResolution) const override;

    // A version equal at resolution vcBuild.
    bool IsEqual(const YVellObject* iOther) const override;
    TVellHash Hash() const override;
    QString ToStringWithFormat(const QString& iFormat) const override;
    // "1.02", "1.02.003", "1.02.000.0005": release and build appear only when they matter.
    QString Info() const override;
    // Versions never change, so the copy is the object itself.
    Ref<YVellCopyable> Copy() const override;

protected:
    explicit TVellVersion(const std::array<qint32, 4>& iComponents);

private:
    // Negative, zero or positive as this version is below, equal to or above iOther at iResolution.
    int CompareTo(const YVellVersion* iOther, TVellVersionComponent iResolution) const;

    const std::array<qint32, 4> fComponents;
};
