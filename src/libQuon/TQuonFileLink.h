#pragma once

#include "DbxJsonHelpers.h"
#include "TVellObject.h"
#include "YQuonFileLink.h"

class TQuonFileLink : public TVellObject, public virtual YQuonFileLink
{
    VELL_CLASS(TQuonFileLink)

public:
    // Reads anObject, an object (assertion): "Url" (required) and "Size" (optional integer). Raises
    // EJsonReadingError, or EQuonInvalidBrumoResponse when the URL names no valid file or the size is
    // negative.
    static Ref<YQuonFileLink> Create(const TJsonValue& anObject);

    QString Url() const override;
    Opt<qint64> Size() const override;
    QString FileName() const override;
    Ref<YVellCopyable> Copy() const override;

protected:
    TQuonFileLink(const QString& anUrl, const Opt<qint64>& aSize);

    QString InfoDetails() const override;

private:
    const QString fUrl;
    const Opt<qint64> fSize;
};
