#pragma once

#include "TVellObject.h"
#include "YQuonSession.h"
#include "YQuonTask.h"

#include <QMutex>
#include <QString>
#include <vector>

// Hands a download's progress from its thread to the main thread without making the download wait:
// the thread stores its latest report and goes on, and one wake-up of the main thread takes what is
// there by then. A report replaces the waiting one of the same file, unless that one is the file's
// first; so the first and the last report of each file always arrive. The reports arrive in order,
// while the task lets its progress callback run.
class TQuonProgressMailbox : public TVellObject
{
    VELL_CLASS(TQuonProgressMailbox)

public:
    // aTask must be given (assertion); anOnProgress may be empty.
    static Ref<TQuonProgressMailbox> Create(
        const Ref<YQuonInternalTask>& aTask, const TQuonDownloadFilesProgress& anOnProgress);

    // On any thread; never waits for the main thread.
    void Post(const QString& aFileName, qint64 aSize, qint64 aPosition);

protected:
    TQuonProgressMailbox(const Ref<YQuonInternalTask>& aTask, const TQuonDownloadFilesProgress& anOnProgress);

private:
    struct TReport {
        QString FileName;
        qint64 Size;
        qint64 Position;
        bool FirstOfFile;
    };

    // On the main thread, for the wake-up.
    void Deliver();

    const Ref<YQuonInternalTask> fTask;
    const TQuonDownloadFilesProgress fOnProgress;
    QMutex fMutex;
    std::vector<TReport> fWaiting;
    QString fLastFileName;
    bool fPosted = false;
    bool fWakeUpPending = false;
};
