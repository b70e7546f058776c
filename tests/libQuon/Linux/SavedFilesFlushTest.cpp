// What a saving flushes to the disk before the spool gives up its files, seen at the system call:
// this program's own fsync notes what it flushes and passes it on.

#include "QuonFolders.h"
#include "TQuonFile.h"
#include "TQuonFileList.h"
#include "TestLoop.h"
#include "YQuonFriendlyError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <unistd.h>

namespace {

QMutex gFlushedMutex;
QStringList gFlushed;

} // namespace

extern "C" int fsync(int aHandle)
{
    static const auto systemFsync = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    const QString path = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(aHandle));
    {
        const QMutexLocker locker(&gFlushedMutex);
        gFlushed += path;
    }
    return systemFsync(aHandle);
}

// A file renamed from the spool has its bytes flushed, as a copy has; the folder that gets the files
// has its names flushed, and so has the parent of every folder the saving made.
TEST(SavedFilesFlushTest, RenamedFilesAndTheNamesOfNewFoldersReachTheDisk)
{
    const QTemporaryDir root;
    const QString canonicalRoot = QFileInfo(root.path()).canonicalFilePath();
    const QString spooled = root.filePath(QStringLiteral("spool"));
    QFile spool(spooled);
    ASSERT_TRUE(spool.open(QIODevice::WriteOnly) && spool.write("MZ") == 2);
    spool.close();
    const Ref<YQuonFileList> files = TQuonFileList::Create();
    files->Add(TQuonFile::CreateSpooled(QStringLiteral("setup.exe"), spooled, 2, nullptr));
    {
        const QMutexLocker locker(&gFlushedMutex);
        gFlushed.clear();
    }
    bool done = false;
    Ref<YQuonFriendlyError> error;
    SaveFilesToFolder(
        files, root.filePath(QStringLiteral("Inštalácie/Alpha 10/")), [&done] { done = true; },
        [&error](const Ref<YQuonFriendlyError>& anError) { error = anError; });
    ASSERT_TRUE(RunLoopUntil([&] { return done || error; }));
    ASSERT_TRUE(done) << error->Info().toStdString();

    const QMutexLocker locker(&gFlushedMutex);
    for (const QString& flushed : {QStringLiteral("/Inštalácie/Alpha 10/setup.exe"),
             QStringLiteral("/Inštalácie/Alpha 10"), QStringLiteral("/Inštalácie"), QString()})
        EXPECT_TRUE(gFlushed.contains(canonicalRoot + flushed))
            << (canonicalRoot + flushed).toStdString() << " in " << gFlushed.join(u',').toStdString();
}
