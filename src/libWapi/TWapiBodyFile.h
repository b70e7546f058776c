/*
 * Describes a body file by a path and a size that stay fixed for the object's life; the protected
 * constructor leads outside callers through Create and its checks.
 */
#pragma once

#include "TVellObject.h"
#include "YWapiBodyFile.h"

class TWapiBodyFile : public TVellObject, public virtual YWapiBodyFile
{
    VELL_CLASS(TWapiBodyFile)

public:
    // aPath must not be empty, aSize not negative (assertions).
    static Ref<YWapiBodyFile> Create(const QString& aPath, qint64 aSize);

    QString Path() const override;
    qint64 Size() const override;

protected:
    TWapiBodyFile(const QString& aPath, qint64 aSize);

    QString InfoDetails() const override;

private:
    const QString fPath;
    const qint64 fSize;
};
