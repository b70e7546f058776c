#pragma once

#include "TVellObject.h"
#include "YQuonFile.h"

class TQuonFile : public TVellObject, public virtual YQuonFile
{
    VELL_CLASS(TQuonFile)

public:
    // A file in memory. aName must not be empty, aContent not nil (assertions).
    static Ref<YQuonFile> Create(const QString& aName, const Ref<YVellData>& aContent);
    // A spooled file: aPath holds its aSize bytes. aSpool, typically the folder that holds aPath, is
    // kept as long as the file. aName and aPath must not be empty, aSize not negative (assertions).
    static Ref<YQuonFile> CreateSpooled(
        const QString& aName, const QString& aPath, qint64 aSize, const Ref<YVellObject>& aSpool);

    QString Name() const override;
    Ref<YVellData> Content() const override;
    QString Path() const override;
    qint64 Size() const override;

protected:
    TQuonFile(const QString& aName, const Ref<YVellData>& aContent, const QString& aPath, qint64 aSize,
        const Ref<YVellObject>& aSpool);

    QString InfoDetails() const override;

private:
    const QString fName;
    const Ref<YVellData> fContent;
    const QString fPath;
    const qint64 fSize;
    const Ref<YVellObject> fSpool;
};
