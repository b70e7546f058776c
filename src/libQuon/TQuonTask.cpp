#include "TQuonTask.h"

#include "Quon.h"

#include <QStringList>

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

void TQuonTask::Cancel()
{
    {
        TVellCriticalSectionLocker locker(fCriticalSection.Get());
        fCanceled = true;
    }
    const std::lock_guard lock(fWaitMutex);
    fCanceledSignal.notify_all();
}

bool TQuonTask::Canceled() const
{
    TVellCriticalSectionLocker locker(fCriticalSection.Get());
    return fCanceled;
}

bool TQuonTask::WaitForCancel(int aMilliseconds)
{
    std::unique_lock lock(fWaitMutex);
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
