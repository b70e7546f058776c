#pragma once

#include "TVellObject.h"
#include "Vell.h"
#include "YVellTask.h"

// A task that runs a closure. Info is the name, or the identity identifier when the name is empty.
class TVellClosureTask : public TVellObject, public virtual YVellTask
{
    VELL_CLASS(TVellClosureTask)

public:
    // aClosure must not be nil.
    static Ref<YVellTask> Create(const QString& aName, TVellReferenceToProcedure aClosure);

    QString Name() const override;
    void Execute() override;

    QString Info() const override;

protected:
    TVellClosureTask(const QString& aName, TVellReferenceToProcedure aClosure);

private:
    QString fName;
    TVellReferenceToProcedure fClosure;
};
