#include "TQuonEnding.h"

#include "Vell.h"

TQuonEnding::TQuonEnding(TKind aKind, const Ref<YQuonFriendlyError>& anError, const Ref<YQuonFileList>& aFiles)
    : fKind(aKind)
    , fError(anError)
    , fFiles(aFiles)
{ }

TQuonEnding TQuonEnding::Done(const Ref<YQuonFileList>& aFiles)
{
    return TQuonEnding(ekDone, nullptr, aFiles);
}

TQuonEnding TQuonEnding::Refused(const Ref<YQuonFriendlyError>& anError)
{
    VELL_ASSERT(anError);
    return TQuonEnding(ekRefused, anError, nullptr);
}

TQuonEnding TQuonEnding::Failed(const Ref<YQuonFriendlyError>& anError)
{
    VELL_ASSERT(anError);
    return TQuonEnding(ekFailed, anError, nullptr);
}

TQuonEnding TQuonEnding::Canceled(const Ref<YQuonInternalTask>& aTask)
{
    VELL_ASSERT(aTask->Canceled());
    return TQuonEnding(ekCanceled, nullptr, nullptr);
}
