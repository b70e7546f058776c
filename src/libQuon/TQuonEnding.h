#pragma once

#include "YQuonFileList.h"
#include "YQuonFriendlyError.h"
#include "YQuonTask.h"

// How a download, or one file of it, ends: done, failed with the error that tells why, or canceled;
// a file may also end with its link refused, with the error, so that fresh links can go on. A failed
// or refused ending cannot be made without its error, nor a canceled one for a task that goes on.
class TQuonEnding
{
public:
    enum TKind { ekDone, ekRefused, ekFailed, ekCanceled };

    // A download's ending has its files; a file's has none.
    static TQuonEnding Done(const Ref<YQuonFileList>& aFiles = nullptr);
    // anError is required (assertion).
    static TQuonEnding Refused(const Ref<YQuonFriendlyError>& anError);
    static TQuonEnding Failed(const Ref<YQuonFriendlyError>& anError);
    // aTask must be canceled (assertion).
    static TQuonEnding Canceled(const Ref<YQuonInternalTask>& aTask);

    TKind Kind() const { return fKind; }
    const Ref<YQuonFriendlyError>& Error() const { return fError; }
    const Ref<YQuonFileList>& Files() const { return fFiles; }

private:
    TQuonEnding(TKind aKind, const Ref<YQuonFriendlyError>& anError, const Ref<YQuonFileList>& aFiles);

    TKind fKind;
    Ref<YQuonFriendlyError> fError;
    Ref<YQuonFileList> fFiles;
};
