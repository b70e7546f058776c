/*
 * Carries each keyring request out as a QtKeychain job and gives the result to the caller's
 * callback. Read, Write and Remove make the job and pass it to Start, which sets the user, counts
 * the job and starts it. When the job finishes, the counters go down first, then AnswerOf turns
 * its error code into the answer for the callback. The counters are plain ints shared by the
 * calls, so they rely on one thread.
 */
#include "TDorrikKeyring.h"

#include "TVellLog.h"
#include "Vell.h"
#include "VellLoop.h"

#include <QCoreApplication>
#include <qt6keychain/keychain.h>

#include <type_traits>

namespace {

// Reads count here but not in gRunningChanges: a read held up by an unlock prompt keeps Busy true
// without holding up WaitForChanges.
int gRunningJobs = 0;
// Of them, the writes and removals.
int gRunningChanges = 0;

// Starts aJob (made for the item's service) for the item's user; anOnFinished sees it once the keyring
// has answered, and the job goes after.
template <class Job>
void Start(Job* aJob, const TDorrikKeyringItem& anItem, const std::function<void(const Job&)>& anOnFinished)
{
    // The job deletes itself after finishing, so anOnFinished must not keep the reference it gets.
    aJob->setAutoDelete(true);
    aJob->setKey(anItem.User);
    constexpr int change = std::is_same_v<Job, QKeychain::ReadPasswordJob> ? 0 : 1;
    ++gRunningJobs;
    gRunningChanges += change;
    QObject::connect(aJob, &QKeychain::Job::finished, aJob, [aJob, anOnFinished] {
        // Counting down before the callback means that an exception in it cannot leave the count
        // too high, and that Busy asked from inside it no longer includes this job.
        --gRunningJobs;
        gRunningChanges -= change;
        // The signal comes from the keyring library's callback: nothing may escape into it.
        try {
            anOnFinished(*aJob);
        } catch (...) {
            HandleCurrentException();
        }
    });
    aJob->start();
}

TDorrikKeyring::TAnswer AnswerOf(const QKeychain::Job& aJob)
{
    switch (aJob.error()) {
    case QKeychain::NoError:
        return TDorrikKeyring::kaDone;
    case QKeychain::EntryNotFound:
        return TDorrikKeyring::kaNoItem;
    default:
        return TDorrikKeyring::kaFailed;
    }
}

} // namespace

void TDorrikKeyring::Read(const TDorrikKeyringItem& anItem, const TRead& anOnRead)
{
    Start<QKeychain::ReadPasswordJob>(
        new QKeychain::ReadPasswordJob(anItem.Service), anItem, [anOnRead](const QKeychain::ReadPasswordJob& aJob) {
            anOnRead(AnswerOf(aJob), aJob.textData(), aJob.errorString());
        });
}

void TDorrikKeyring::Write(const TDorrikKeyringItem& anItem, const QString& aPassword, const TDone& anOnDone)
{
    auto* job = new QKeychain::WritePasswordJob(anItem.Service);
    job->setTextData(aPassword);
    Start<QKeychain::WritePasswordJob>(job, anItem, [anOnDone](const QKeychain::WritePasswordJob& aJob) {
        // TDone has no use for kaNoItem, so a write that ends with it is reported as failed.
        anOnDone(AnswerOf(aJob) == kaDone ? kaDone : kaFailed, aJob.errorString());
    });
}

void TDorrikKeyring::Remove(const TDorrikKeyringItem& anItem, const TDone& anOnDone)
{
    Start<QKeychain::DeletePasswordJob>(
        new QKeychain::DeletePasswordJob(anItem.Service), anItem, [anOnDone](const QKeychain::DeletePasswordJob& aJob) {
            anOnDone(AnswerOf(aJob) == kaFailed ? kaFailed : kaDone, aJob.errorString());
        });
}

bool TDorrikKeyring::SameItem(const TDorrikKeyringItem& a, const TDorrikKeyringItem& b)
{
    // Letter case counts: users "Demo" and "demo" are two items.
    return a == b;
}

bool TDorrikKeyring::Busy()
{
    return gRunningJobs > 0;
}

bool TDorrikKeyring::WaitForChanges(std::chrono::milliseconds aLimit)
{
    // The counter is read anew at each check, so a change started by another one's callback is
    // waited for too, within the same limit.
    if (RunLoopUntil([] { return gRunningChanges == 0; }, aLimit))
        return true;
    AppLog()->Warning(QStringLiteral("Keyring has not answered %d changes; not waiting any longer"), {gRunningChanges});
    return false;
}
