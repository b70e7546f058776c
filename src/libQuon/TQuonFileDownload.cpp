#include "TQuonFileDownload.h"

#include "EFileError.h"
#include "Quon.h"
#include "TWapiFileWriter.h"
#include "TWapiRequest.h"
#include "TWapiValidatorFile.h"
#include "YQuonFriendlyError.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

TQuonFileDownload::TQuonFileDownload(const TContext& aContext, const Ref<TQuonCacheEntry>& anEntry, int anIndex)
    : fContext(aContext)
    , fEntry(anEntry)
    , fIndex(anIndex)
{ }

bool TQuonFileDownload::IsComplete(const Ref<YQuonFileLink>& aLink) const
{
    const QFileInfo file(Path());
    if (!file.isFile())
        return false;
    const Opt<qint64> size = aLink->Size();
    if (!size.HasValue() || file.size() == size.Value())
        return true;
    QuonLog()->Warning(QStringLiteral("%s: \"%s\": Cached file has %d bytes, the link %d: fetched again"),
        {fContext.Task->Id(), aLink->FileName(), file.size(), size.Value()});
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

Ref<YQuonFriendlyError> TQuonFileDownload::Error() const
{
    return fError;
}

bool TQuonFileDownload::Progressed() const
{
    return fProgressed;
}

qint64 TQuonFileDownload::PartialSize() const
{
    return std::max(qint64(0), TWapiFileWriter::RegularFileSize(fEntry->PartialFilePath(fIndex)));
}

TQuonTransferVerdict TQuonFileDownload::Run(const Ref<YQuonFileLink>& aLink)
{
    fProgressed = false;
    // Only bytes beyond this point are progress: an error page's body, a redirect's, or a file
    // begun again and broken at the same place are not.
    qint64 furthest = PartialSize();
    for (int pauses = 0;;) {
        if (fContext.Task->Canceled())
            return tvCanceled;
        const Ref<TQuonTransferEvaluator> evaluator = Try(aLink);
        const TQuonTransferVerdict verdict = Judged(*evaluator, aLink);
        if (verdict == tvComplete) {
            Complete();
            fProgressed = true;
        }
        if (verdict != tvBroken)
            return verdict;
        if (const qint64 reached = PartialSize(); reached > furthest) {
            furthest = reached;
            fProgressed = true;
            pauses = 0;
            continue;
        }
        if (pauses == int(fContext.PausesMs.size()))
            return tvFailed;
        ++pauses;
        if (fContext.OnRetrying)
            fContext.OnRetrying(pauses);
        if (!Pause(pauses, evaluator->RetryAfterMs()))
            return tvCanceled;
    }
}

Ref<TQuonTransferEvaluator> TQuonFileDownload::Try(const Ref<YQuonFileLink>& aLink)
{
    const Ref<YWapiRequest> request = TWapiRequest::Create(wmGet, aLink->Url(), fContext.Config, fContext.Task->Id());
    request->SetBodyFilePath(fEntry->PartialFilePath(fIndex));
    request->SetBodyFileResumable(true);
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
    const Ref<TQuonTransferEvaluator> evaluator = TQuonTransferEvaluator::Create(fContext.Brumo);
    const Ref<YVellObject> result = request->NewCall(fContext.CallFactory)->Execute(onProgress)->Evaluate(evaluator);
    fError = result.As<YQuonFriendlyError>();
    QuonLog()->Info(QStringLiteral("%s: \"%s\": Received=%d, Verdict=%d"),
        {fContext.Task->Id(), aLink->FileName(), last - first, int(evaluator->Verdict())});
    return evaluator;
}

TQuonTransferVerdict TQuonFileDownload::Judged(
    const TQuonTransferEvaluator& anEvaluator, const Ref<YQuonFileLink>& aLink) const
{
    const Opt<qint64> linkSize = aLink->Size();
    switch (anEvaluator.Verdict()) {
    case tvRangeNotSatisfiable:
        // Asked for the bytes after the last one: the file arrived whole before.
        if (linkSize.HasValue() && PartialSize() == linkSize.Value())
            return tvComplete;
        Restart();
        return tvBroken;
    case tvRangeMismatch:
        return tvBroken;
    case tvComplete:
        break;
    default:
        return anEvaluator.Verdict();
    }
    const qint64 size = PartialSize();
    const qint64 total = anEvaluator.RangeTotal();
    if (linkSize.HasValue() && total >= 0 && total != linkSize.Value()) {
        QuonLog()->Warning(QStringLiteral("%s: \"%s\": The answer's file has %d bytes, the link %d: begun again"),
            {fContext.Task->Id(), aLink->FileName(), total, linkSize.Value()});
        Restart();
        return tvBroken;
    }
    // Without a size from the link or the answer, a body that ended with its connection is all there is.
    const qint64 expected = linkSize.HasValue() ? linkSize.Value() : anEvaluator.AnnouncedSize();
    if (expected < 0 || size == expected)
        return tvComplete;
    QuonLog()->Warning(QStringLiteral("%s: \"%s\": %d of %d bytes received"),
        {fContext.Task->Id(), aLink->FileName(), size, expected});
    if (size > expected)
        Restart();
    return tvBroken;
}

void TQuonFileDownload::Complete()
{
    const QString partial = fEntry->PartialFilePath(fIndex);
    QFile file(partial);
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

bool TQuonFileDownload::Pause(int aNumber, int aRetryAfterMs) const
{
    const int milliseconds = std::max(fContext.PausesMs[std::size_t(aNumber - 1)], aRetryAfterMs);
    QuonLog()->Warning(
        QStringLiteral("%s: Transfer broke, try again in %d ms (%d)"), {fContext.Task->Id(), milliseconds, aNumber});
    return !fContext.Task->WaitForCancel(milliseconds);
}
