#pragma once

#include "TVellObject.h"
#include "YQuonFile.h"

class TQuonFile : public TVellObject, public virtual YQuonFile
{
    VELL_CLASS(TQuonFile)

public:
    // aName must not be empty, aContent not nil (assertions).
    static Ref<YQuonFile> Create(const QString& aName, const Ref<YVellData>& aContent);

    QString Name() const override;
    Ref<YVellData> Content() const override;

protected:
    TQuonFile(const QString& aName, const Ref<YVellData>& aContent);

    QString InfoDetails() const override;

private:
    const QString fName;
    const Ref<YVellData> fContent;
};
