/*
 * Carries the state of one operation between the thread that starts it and its background work.
 * Cancel and Commit compete for the outcome under the critical section: whichever comes first
 * wins, and the other then returns false. The running flag and the list of end procedures have no
 * lock, so they must stay on the main thread.
 */
#include "TQuonTask.h"

#include "Coop.h"
#include "Quon.h"

#include <QStringList>
#include <utility>

Ref<YQuonInternalTask> TQuonTask::Create(const QString& anId)
{
    return Adopt(new TQuonTask(anId));
}

TQuonTask::TQuonTask(const QString& anId)
    : fCriticalSection(TVellCriticalSection::Create())
    , fId(anId)
{ }

QString TQuonTask::Id() const
{
    return fId;
}

bool TQuonTask::Cancel()
{
    {
        TVellCriticalSectionLocker locker(fCriticalSection.Get());
        if (fCommitted)
            return false;
        fCanceled = true;
    }
    // A waiter tests the flag while holding fWaitMutex, so taking it here keeps the signal from
    // falling between that test and the wait. The critical section is released first because
    // WaitForCancel takes the two locks in the opposite order.
    const std::lock_guard lock(fWaitMutex);
    fCanceledSignal.notify_all();
    return true;
}

void TQuonTask::WhenEnded(TVellReferenceToProcedure anOnEnded)
{
    if (fRunning)
        fOnEnded += std::move(anOnEnded);
    else
        ScheduleForeground(nullptr, std::move(anOnEnded));
}

void TQuonTask::RunInBackground(const Ref<YVellObject>& aCapturedContext, TVellReferenceToProcedure aProcedure)
{
    VELL_ASSERT(!fRunning);
    fRunning = true;
    // Held by the end procedure, this reference keeps the task alive until BackgroundEnded has
    // run.
    const Ref<TQuonTask> self(this);
    ScheduleBackground(aCapturedContext, std::move(aProcedure), [self] { self->BackgroundEnded(); });
}

void TQuonTask::BackgroundEnded()
{
    fRunning = false;
    // The list is emptied before the calls, so a procedure that calls WhenEnded does not change
    // the list being walked.
    const QList<TVellReferenceToProcedure> onEnded = std::exchange(fOnEnded, {});
    for (const TVellReferenceToProcedure& procedure : onEnded)
        procedure();
}

bool TQuonTask::Canceled() const
{
    TVellCriticalSectionLocker locker(fCriticalSection.Get());
    return fCanceled;
}

bool TQuonTask::Commit()
{
    TVellCriticalSectionLocker locker(fCriticalSection.Get());
    fCommitted = !fCanceled;
    return fCommitted;
}

bool TQuonTask::WaitForCancel(int aMilliseconds)
{
    std::unique_lock lock(fWaitMutex);
    // Returns true as soon as the task is canceled, at once if it already was, and false when the
    // time runs out.
    return fCanceledSignal.wait_for(lock, std::chrono::milliseconds(aMilliseconds), [this] { return Canceled(); });
}

bool TQuonTask::CallbackEnabled(bool aCallbackAssigned)
{
    TVellCriticalSectionLocker locker(fCriticalSection.Get());
    QStringList reasons;
    if (fCanceled)
        reasons += QStringLiteral("Canceled");
    if (!aCallbackAssigned)
        reasons += QStringLiteral("Callback missing");
    if (reasons.isEmpty())
        return true;
    QuonLog()->Warning(QStringLiteral("%s: Callback disabled (%s)"), {fId, reasons.join(QStringLiteral(", "))});
    return false;
}

QString TQuonTask::InfoDetails() const
{
    return FormatWithObjects(QStringLiteral("Id=%s Canceled=%s"), {fId, BoolToText(Canceled())});
}
