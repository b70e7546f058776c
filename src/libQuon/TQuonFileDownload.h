#pragma once

#include "TQuonCacheEntry.h"
#include "TQuonTransferEvaluator.h"
#include "YQuonFileLink.h"
#include "YQuonFriendlyError.h"
#include "YQuonTask.h"
#include "YWapiCall.h"
#include "YWapiConfig.h"

#include <array>
#include <functional>

// Receives the file of one link into its place in a cache entry, on the download's thread. A
// transfer that breaks goes on from the bytes already in the file with a Range request, after a
// pause that grows; a try that received bytes starts the count of pauses again, and the seventh try
// in a row that receives nothing ends it.
class TQuonFileDownload
{
public:
    // The pauses before the tries that follow a broken one.
    static constexpr std::array<int, 6> kPausesMs = {1000, 2000, 4000, 8000, 16000, 30000};

    // The file's size (0 when unknown) and the bytes of it received so far; rCancel stops the try.
    using TProgress = std::function<void(qint64 aFileSize, qint64 aFilePosition, bool& rCancel)>;
    // Before a pause: the number of the pause, from 1.
    using TRetrying = std::function<void(int aTry)>;

    struct TContext {
        Ref<YWapiConfig> Config;
        Ref<YWapiCallFactory> CallFactory;
        TQuonBrumo Brumo = qbSK;
        Ref<YQuonInternalTask> Task;
        TProgress OnProgress;
        TRetrying OnRetrying;
        // Only tests wait otherwise.
        std::array<int, 6> PausesMs = kPausesMs;
    };

    TQuonFileDownload(const TContext& aContext, const Ref<TQuonCacheEntry>& anEntry, int anIndex);

    // Whether an earlier download left the file of aLink complete in the entry. A file there of
    // another size than the link's is not this link's file; it goes.
    bool IsComplete(const Ref<YQuonFileLink>& aLink) const;
    // Tries until the file is complete (tvComplete), its link is refused (tvLinkRefused), a failure
    // (tvFailed) or a cancel (tvCanceled).
    TQuonTransferVerdict Run(const Ref<YQuonFileLink>& aLink);
    // Where the complete file lies, and its size.
    QString Path() const;
    qint64 Size() const;
    // The friendly error of tvLinkRefused and tvFailed.
    Ref<YQuonFriendlyError> Error() const;

private:
    // One request; rReceived tells whether it brought bytes of the file.
    TQuonTransferVerdict Try(const Ref<YQuonFileLink>& aLink, bool& rReceived);
    void Complete();
    // The file begins again from its first byte.
    void Restart() const;
    // False when the task was canceled meanwhile.
    bool Pause(int aNumber) const;

    const TContext fContext;
    const Ref<TQuonCacheEntry> fEntry;
    const int fIndex;
    Ref<YQuonFriendlyError> fError;
};
