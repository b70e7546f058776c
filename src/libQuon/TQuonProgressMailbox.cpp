/*
 * Carries progress from the posting thread to the main thread through a queue under a mutex. Post
 * schedules a delivery only when none is pending; Deliver takes the whole queue at once and calls
 * back without the lock.
 */
#include "TQuonProgressMailbox.h"

#include "Coop.h"

#include <QMutexLocker>

Ref<TQuonProgressMailbox> TQuonProgressMailbox::Create(
    const Ref<YQuonInternalTask>& aTask, const TQuonDownloadFilesProgress& anOnProgress)
{
    return Adopt(new TQuonProgressMailbox(aTask, anOnProgress));
}

TQuonProgressMailbox::TQuonProgressMailbox(
    const Ref<YQuonInternalTask>& aTask, const TQuonDownloadFilesProgress& anOnProgress)
    : fTask(aTask)
    , fOnProgress(anOnProgress)
{
    VELL_ASSERT(fTask);
}

void TQuonProgressMailbox::Post(const QString& aFileName, qint64 aSize, qint64 aPosition)
{
    {
        const QMutexLocker locker(&fMutex);
        const bool firstOfFile = !fPosted || aFileName != fLastFileName;
        fPosted = true;
        fLastFileName = aFileName;
        const TReport report{aFileName, aSize, aPosition, firstOfFile};
        // Three posts of file A, at 0, 5 and 9, leave 0 and 9 waiting.
        if (!fWaiting.empty() && !firstOfFile && !fWaiting.back().FirstOfFile)
            fWaiting.back() = report;
        else
            fWaiting.push_back(report);
        if (fWakeUpPending)
            return;
        fWakeUpPending = true;
    }
    const Ref<TQuonProgressMailbox> self(this);
    ScheduleForeground(self, [self] { self->Deliver(); });
}

void TQuonProgressMailbox::Deliver()
{
    std::vector<TReport> reports;
    {
        const QMutexLocker locker(&fMutex);
        reports.swap(fWaiting);
        // Cleared under the same lock as the swap, so that a later Post schedules a new delivery
        // instead of leaving its report behind.
        fWakeUpPending = false;
    }
    // A callback may cancel the task: each report asks again.
    for (const TReport& report : reports)
        if (fTask->CallbackEnabled(fOnProgress))
            fOnProgress(report.FileName, report.Size, report.Position);
}
