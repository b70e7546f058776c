/*
 * Brings the file of one link onto the disk. Run repeats Try, which sends one request that writes
 * into the partial file, and lets the ledger judge what it left: complete, go on, pause, ask for a
 * fresh link or fail. The partial file and the ledger carry the progress from try to try, and a
 * later object for the same entry and index starts from the bytes left there. After a refused
 * ending the owner calls Renew with a fresh link and then Run again.
 */
#include "TQuonFileDownload.h"

#include "EFileError.h"
#include "Quon.h"
#include "TQuonEvaluator.h"
#include "TVellStringList.h"
#include "TWapiFileWriter.h"
#include "TWapiRequest.h"
#include "TWapiValidatorFile.h"
#include "YQuonFriendlyError.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

// PartialSize reads fEntry and fIndex, so both must stay declared before fLedger, which is built
// from it. With 300 bytes left by an earlier download, only bytes beyond 300 count as progress.
TQuonFileDownload::TQuonFileDownload(
    const TContext& aContext, const Ref<TQuonCacheEntry>& anEntry, int anIndex, const Ref<YQuonFileLink>& aLink)
    : fContext(aContext)
    , fEntry(anEntry)
    , fIndex(anIndex)
    , fLink(aLink)
    , fLedger(aLink->Size().HasValue() ? aLink->Size().Value() : -1, PartialSize(), aContext.Renewable)
{ }

bool TQuonFileDownload::IsComplete() const
{
    const QFileInfo file(Path());
    if (!file.isFile())
        return false;
    const Opt<qint64> size = fLink->Size();
    // Without a size from the link there is nothing to compare, so a regular file at the path
    // counts as complete.
    if (!size.HasValue() || file.size() == size.Value())
        return true;
    QuonLog()->Warning(QStringLiteral("%s: \"%s\": Cached file has %d bytes, the link %d: fetched again"),
        {fContext.Task->Id(), fLink->FileName(), file.size(), size.Value()});
    QFile::remove(Path());
    return false;
}

QString TQuonFileDownload::Path() const
{
    return fEntry->CompleteFilePath(fIndex);
}

qint64 TQuonFileDownload::Size() const
{
    return QFileInfo(Path()).size();
}

qint64 TQuonFileDownload::PartialSize() const
{
    return std::max(qint64(0), TWapiFileWriter::RegularFileSize(fEntry->PartialFilePath(fIndex)));
}

void TQuonFileDownload::Renew(const Ref<YQuonFileLink>& aLink)
{
    bool restart = false;
    fLedger = fLedger.Renewed(aLink->Size().HasValue() ? aLink->Size().Value() : -1, restart);
    if (restart) {
        QuonLog()->Warning(QStringLiteral("%s: The renewed link of \"%s\" has another size: begun again"),
            {fContext.Task->Id(), aLink->FileName()});
        Restart();
    }
    fLink = aLink;
}

TQuonEnding TQuonFileDownload::Run()
{
    for (;;) {
        if (fContext.Task->Canceled())
            return TQuonEnding::Canceled(fContext.Task);
        const TQuonJudgment judgment = fLedger.Judge(Try());
        // Stored before the action is carried out, so that Pauses below already counts the pause
        // about to be taken, from 1. The restart comes before the switch because a pause and a
        // failure can both ask for it.
        fLedger = judgment.Ledger;
        if (judgment.Restart)
            Restart();
        switch (judgment.Action) {
        case taComplete:
            Complete();
            return TQuonEnding::Done();
        case taGoOn:
            break;
        case taPause: {
            const int pause = fLedger.Pauses();
            if (fContext.OnRetrying)
                fContext.OnRetrying(pause, judgment.Fault == ffWrongSize ? rrWrongSize : rrConnectionBroke);
            if (!Pause(pause, fRetryAfterMs))
                return TQuonEnding::Canceled(fContext.Task);
            break;
        }
        case taRenew:
            return TQuonEnding::Refused(Error(judgment.Fault));
        case taFail:
            return TQuonEnding::Failed(Error(judgment.Fault));
        case taCancel:
            return TQuonEnding::Canceled(fContext.Task);
        }
    }
}

TQuonTryAnswer TQuonFileDownload::Try()
{
    const QString partial = fEntry->PartialFilePath(fIndex);
    const Ref<YWapiRequest> request = TWapiRequest::Create(wmGet, fLink->Url(), fContext.Config, fContext.Task->Id());
    request->SetBodyFilePath(partial);
    request->SetBodyFileResumable(true);
    request->SetBodyFileSize(fLedger.Size());
    // Positions of the first and the last report while receiving, kept for the log only. Reports
    // from 4000 to 9000 log 5000 bytes, and a try without a report logs 0.
    qint64 first = -1;
    qint64 last = -1;
    const TWapiCallProgress onProgress
        = [&](TWapiDataFlow aDataFlow, qint64 aFileSize, qint64 aFilePosition, bool& rCancel) {
              if (aDataFlow == dfReceiving) {
                  if (first < 0)
                      first = aFilePosition;
                  last = aFilePosition;
                  fContext.OnProgress(aFileSize, aFilePosition, rCancel);
              }
              rCancel = rCancel || fContext.Task->Canceled();
          };
    const Ref<YWapiOutcome> outcome = request->NewCall(fContext.CallFactory)->Execute(onProgress);
    fLastError = outcome->Evaluate(TQuonEvaluator::Create(rkBinaryData, fContext.Brumo)).As<YQuonFriendlyError>();
    // The size is read from the disk after the call, so the ledger judges what the file holds and
    // not what the progress reported.
    const TQuonTryAnswer answer = TQuonTryAnswer::Read(outcome, PartialSize(), QDateTime::currentDateTimeUtc());
    fRetryAfterMs = answer.RetryAfterMs;
    QuonLog()->Info(QStringLiteral("%s: \"%s\": Received=%d, End=%d, Status=%d, FileSize=%d"),
        {fContext.Task->Id(), fLink->FileName(), last - first, int(answer.End), answer.StatusCode, answer.FileSize});
    return answer;
}

Ref<YQuonFriendlyError> TQuonFileDownload::Error(TQuonFileFault aFault) const
{
    // A wrong size is told as such, whatever the last answer's own error said.
    if (aFault != ffWrongSize && fLastError)
        return fLastError;
    const QString detail = aFault == ffWrongSize
        ? FormatWithObjects(QStringLiteral("File \"%s\": the answers are not of its size %d"),
              {fLink->FileName(), fLedger.Size()})
        : FormatWithObjects(QStringLiteral("File \"%s\": %d of %s bytes received"),
              {fLink->FileName(), PartialSize(),
                  fLedger.Size() >= 0 ? QString::number(fLedger.Size()) : QStringLiteral("?")});
    return TQuonEvaluator::IncompleteFileError(
        fContext.Brumo, aFault == ffWrongSize, TVellStringList::CreateWithItems({detail}));
}

void TQuonFileDownload::Complete()
{
    const QString partial = fEntry->PartialFilePath(fIndex);
    QFile file(partial);
    // QFile::rename does not replace an existing file, so the old one goes first. The validator
    // file is removed only after the rename, so a failed one leaves it in place.
    QFile::remove(Path());
    if (!file.rename(Path()))
        throw EFileError::CannotCreate(file);
    QFile::remove(TWapiValidatorFile::PathOf(partial));
}

void TQuonFileDownload::Restart() const
{
    const QString partial = fEntry->PartialFilePath(fIndex);
    QFile::remove(partial);
    QFile::remove(TWapiValidatorFile::PathOf(partial));
}

// aNumber runs from 1 to kPausesMax, which the ledger ensures, and picks the pause at aNumber - 1.
// The default second pause is 2000 ms: a server that asks for 5000 gets 5000, and -1 leaves 2000.
bool TQuonFileDownload::Pause(int aNumber, int aRetryAfterMs) const
{
    const int milliseconds = std::max(fContext.PausesMs[std::size_t(aNumber - 1)], aRetryAfterMs);
    QuonLog()->Warning(
        QStringLiteral("%s: Transfer broke, try again in %d ms (%d)"), {fContext.Task->Id(), milliseconds, aNumber});
    return !fContext.Task->WaitForCancel(milliseconds);
}
