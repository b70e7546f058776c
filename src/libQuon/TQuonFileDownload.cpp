#include "TQuonFileDownload.h"

#include "EFileError.h"
#include "Quon.h"
#include "TWapiRequest.h"
#include "YQuonFriendlyError.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString ValidatorPath(const QString& aPartialFilePath)
{
    return aPartialFilePath + QStringLiteral(".validator");
}

} // namespace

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

TQuonTransferVerdict TQuonFileDownload::Run(const Ref<YQuonFileLink>& aLink)
{
    const QString partial = fEntry->PartialFilePath(fIndex);
    for (int pauses = 0;;) {
        bool received = false;
        TQuonTransferVerdict verdict = Try(aLink, received);
        if (verdict == tvRangeNotSatisfiable) {
            // Asked for the bytes after the last one: the file arrived whole before.
            const Opt<qint64> size = aLink->Size();
            if (size.HasValue() && QFileInfo(partial).size() == size.Value())
                verdict = tvComplete;
            else {
                Restart();
                verdict = tvBroken;
            }
        }
        if (verdict == tvComplete)
            Complete();
        if (verdict != tvBroken && verdict != tvRangeMismatch)
            return verdict;
        if (received)
            pauses = 0;
        if (pauses == int(fContext.PausesMs.size()))
            return tvFailed;
        ++pauses;
        if (fContext.OnRetrying)
            fContext.OnRetrying(pauses);
        if (!Pause(pauses))
            return tvCanceled;
    }
}

TQuonTransferVerdict TQuonFileDownload::Try(const Ref<YQuonFileLink>& aLink, bool& rReceived)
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
    const qint64 received = last - first;
    rReceived = received > 0;
    QuonLog()->Info(QStringLiteral("%s: \"%s\": Received=%d, Verdict=%d"),
        {fContext.Task->Id(), aLink->FileName(), received, int(evaluator->Verdict())});
    return evaluator->Verdict();
}

void TQuonFileDownload::Complete()
{
    const QString partial = fEntry->PartialFilePath(fIndex);
    QFile file(partial);
    QFile::remove(Path());
    if (!file.rename(Path()))
        throw EFileError::CannotCreate(file);
    QFile::remove(ValidatorPath(partial));
}

void TQuonFileDownload::Restart() const
{
    const QString partial = fEntry->PartialFilePath(fIndex);
    QFile::remove(partial);
    QFile::remove(ValidatorPath(partial));
}

bool TQuonFileDownload::Pause(int aNumber) const
{
    const int milliseconds = fContext.PausesMs[std::size_t(aNumber - 1)];
    QuonLog()->Warning(
        QStringLiteral("%s: Transfer broke, try again in %d ms (%d)"), {fContext.Task->Id(), milliseconds, aNumber});
    return !fContext.Task->WaitForCancel(milliseconds);
}
