/*
 * Wraps a closure as a task: Create asserts that the closure is set and moves it through the
 * constructor into the task, and each Execute calls it once.
 */
#include "TVellClosureTask.h"

Ref<YVellTask> TVellClosureTask::Create(const QString& aName, TVellReferenceToProcedure aClosure)
{
    VELL_ASSERT(aClosure);
    return Adopt(new TVellClosureTask(aName, std::move(aClosure)));
}

TVellClosureTask::TVellClosureTask(const QString& aName, TVellReferenceToProcedure aClosure)
    : fName(aName)
    , fClosure(std::move(aClosure))
{ }

QString TVellClosureTask::Name() const
{
    return fName;
}

void TVellClosureTask::Execute()
{
    fClosure();
}

QString TVellClosureTask::Info() const
{
    return fName.isEmpty() ? IdentityIdentifier() : fName;
}
