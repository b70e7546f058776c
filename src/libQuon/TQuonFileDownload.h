#pragma once

#include "TQuonCacheEntry.h"
#include "TQuonEnding.h"
#include "TQuonFileLedger.h"
#include "YQuonFileLink.h"
#include "YQuonSession.h"
#include "YQuonTask.h"
#include "YWapiCall.h"
#include "YWapiConfig.h"

#include <array>
#include <functional>

// Receives the file of one link into its place in a cache entry, on the download's thread. The file's
// ledger judges every try (TQuonFileLedger): a try that broke or ended before the file was whole goes
// on from the bytes already in the file with a Range request, at once after progress, else after a
// pause that grows (or as long as the server asked for). The file is complete only whole, and never
// grows past its size.
class TQuonFileDownload
{
public:
    // The pauses before the tries that follow one without progress.
    using TPauses = std::array<int, TQuonFileLedger::kPausesMax>;
    static constexpr TPauses kPausesMs = {1000, 2000, 4000, 8000, 16000, 30000};

    // The file's size (0 when unknown) and the bytes of it received so far; rCancel stops the try.
    using TProgress = std::function<void(qint64 aFileSize, qint64 aFilePosition, bool& rCancel)>;
    // Before a pause: the number of the pause, from 1, and why.
    using TRetrying = std::function<void(int aTry, TQuonRetryReason aReason)>;

    struct TContext {
        Ref<YWapiConfig> Config;
        Ref<YWapiCallFactory> CallFactory;
        TQuonBrumo Brumo = qbSK;
        Ref<YQuonInternalTask> Task;
        TProgress OnProgress;
        TRetrying OnRetrying;
        // Whether a refused link ends Run as refused, so that fresh links can go on.
        bool Renewable = false;
        // Only tests wait otherwise.
        TPauses PausesMs = kPausesMs;
    };

    TQuonFileDownload(const TContext& aContext, const Ref<TQuonCacheEntry>& anEntry, int anIndex,
        const Ref<YQuonFileLink>& aLink);

    // Whether an earlier download left the file of the link complete in the entry. A file there of
    // another size than the link's is not this link's file; it goes.
    bool IsComplete() const;
    // Tries until the file is complete (done), its link is refused and fresh links may go on
    // (refused), it fails or the task is canceled.
    TQuonEnding Run();
    // The next Run goes on with aLink, fresh; a link of another size begins the file again.
    void Renew(const Ref<YQuonFileLink>& aLink);
    // Where the complete file lies, and its size.
    QString Path() const;
    qint64 Size() const;
    const TQuonFileLedger& Ledger() const { return fLedger; }

private:
    // One request, and what it left.
    TQuonTryAnswer Try();
    // The error of a file that ends for aFault.
    Ref<YQuonFriendlyError> Error(TQuonFileFault aFault) const;
    // The bytes received into the partial file; 0 without one.
    qint64 PartialSize() const;
    void Complete();
    // The file begins again from its first byte.
    void Restart() const;
    // aRetryAfterMs: what the server asked for, -1 for nothing. False when the task was canceled
    // meanwhile.
    bool Pause(int aNumber, int aRetryAfterMs) const;

    const TContext fContext;
    const Ref<TQuonCacheEntry> fEntry;
    const int fIndex;
    Ref<YQuonFileLink> fLink;
    TQuonFileLedger fLedger;
    // What the last try gave: its error, nil when it gave none, and what the server asked to wait.
    Ref<YQuonFriendlyError> fLastError;
    int fRetryAfterMs = -1;
};
