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

// Receives the file of one link into its place in a cache entry, on the download's thread. A file
// is complete only when it is whole: its size is the link's, else the size its answer announced. A
// transfer that breaks, or ends before the file is whole, goes on from the bytes already in the file
// with a Range request. A try that brought the file further than ever before is followed by the next
// one at once; one that did not, after a pause that grows (or as long as the server asked for), and
// the seventh such try in a row ends it.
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
    // Whether the last Run brought the file further than it was before.
    bool Progressed() const;
    // The file begins again from its first byte.
    void Restart() const;
    // Where the complete file lies, and its size.
    QString Path() const;
    qint64 Size() const;
    // The friendly error of tvLinkRefused and tvFailed.
    Ref<YQuonFriendlyError> Error() const;

private:
    // One request, evaluated.
    Ref<TQuonTransferEvaluator> Try(const Ref<YQuonFileLink>& aLink);
    // How the try ended for the file: a try that succeeded but left the file short of its size is
    // a broken one, one that shows that the file is not the link's begins it again.
    TQuonTransferVerdict Judged(const TQuonTransferEvaluator& anEvaluator, const Ref<YQuonFileLink>& aLink) const;
    // The bytes received into the partial file; 0 without one.
    qint64 PartialSize() const;
    void Complete();
    // aRetryAfterMs: what the server asked for, -1 for nothing. False when the task was canceled
    // meanwhile.
    bool Pause(int aNumber, int aRetryAfterMs) const;

    const TContext fContext;
    const Ref<TQuonCacheEntry> fEntry;
    const int fIndex;
    Ref<YQuonFriendlyError> fError;
    bool fProgressed = false;
};
