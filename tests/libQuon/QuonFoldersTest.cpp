#include "QuonFolders.h"
#include "TestFileManager.h"
#include "TestLoop.h"
#include "TestSessionBus.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <optional>

#include <gtest/gtest.h>

namespace {

// Makes a file, a folder (ending in "/") or a dangling symbolic link (ending in "@") below aRoot,
// with the folders above it.
void MakeEntry(const QString& aRoot, const QString& anEntry)
{
    const QString path = aRoot + QLatin1Char('/') + anEntry;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    if (anEntry.endsWith(QLatin1Char('/')))
        ASSERT_TRUE(QDir().mkpath(path));
    else if (anEntry.endsWith(QLatin1Char('@')))
        ASSERT_TRUE(QFile::link(aRoot + QStringLiteral("/missing-target"), path.chopped(1)));
    else {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
}

} // namespace

TEST(QuonFoldersTest, FolderDisplayName)
{
    const struct {
        QString Path;
        QString Name;
    } cases[] = {
        {"/home/jana/Inštalácia", "Inštalácia"},
        {"/home/jana/Inštalácia/", "Inštalácia"},
        {"Nový priečinok", "Nový priečinok"},
        // A root has no last component.
        {"/", "/"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(FolderDisplayName(test.Path), test.Name) << test.Path.toStdString();
}

TEST(QuonFoldersTest, EmptyAndUsableFolders)
{
    const struct {
        const char* Name;
        QStringList Entries;
        bool Empty;
    } cases[] = {
        {"no entry", {}, true},
        {"hidden file and folder only", {".directory", ".cache/", ".cache/visible-inside"}, true},
        {"a visible file", {".directory", "setup.exe"}, false},
        {"an empty visible folder", {"Podpriečinok/"}, false},
        {"a dangling symbolic link", {"link@"}, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        QTemporaryDir root;
        for (const QString& entry : test.Entries)
            MakeEntry(root.path(), entry);
        EXPECT_EQ(IsFolderEmpty(root.path()), test.Empty);
        EXPECT_EQ(IsFolderUsable(root.path()), test.Empty);
    }

    QTemporaryDir root;
    const QString missing = root.filePath("missing/below");
    EXPECT_TRUE(IsFolderEmpty(missing));
    EXPECT_TRUE(IsFolderUsable(missing));
}

TEST(QuonFoldersTest, UniqueNewFolderName)
{
    const QString base = QStringLiteral("Nový priečinok");
    const struct {
        const char* Name;
        QStringList Entries;
        QString Expected;
    } cases[] = {
        {"nothing of that name", {}, base},
        {"an empty folder of that name is taken as it is", {base + "/"}, base},
        {"a folder with files", {base + "/setup.exe"}, base + " (1)"},
        {"the first numbers are in use too", {base + "/a", base + " (1)/a", base + " (2)/a"}, base + " (3)"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        QTemporaryDir root;
        for (const QString& entry : test.Entries)
            MakeEntry(root.path(), entry);
        EXPECT_EQ(UniqueNewFolderName(root.path(), base), test.Expected);
        // A parent path that ends with its separator gets no second one; blanks around it are a
        // Windows matter, elsewhere they belong to the names.
        EXPECT_EQ(UniqueNewFolderName(root.path() + QStringLiteral("/"), base), test.Expected);
#ifdef Q_OS_WIN
        EXPECT_EQ(UniqueNewFolderName(QStringLiteral("  ") + root.path() + QStringLiteral("/ "), base), test.Expected);
#endif
    }
}

namespace {

class ShowFolderInFileManagerTest : public PrivateSessionBusTest
{
protected:
    // Asks for the folder and runs the loop until the answer; whether it was shown, nothing when no
    // answer came within aTimeoutMs. The URLs that reached the fallback are kept.
    std::optional<bool> Show(const QString& aPath, bool aFallbackResult, int aTimeoutMs = 5000)
    {
        std::optional<bool> shown;
        ShowFolderInFileManager(
            aPath,
            [this, aFallbackResult](const QUrl& anUrl) {
                fOpenedUrls += anUrl;
                return aFallbackResult;
            },
            [&shown](bool aShown) { shown = aShown; });
        RunLoopUntil([&shown] { return shown.has_value(); }, aTimeoutMs);
        return shown;
    }

    QTemporaryDir fRoot;
    QList<QUrl> fOpenedUrls;
};

// A repeating timer that notes how late it fires: a loop that is blocked shows as a long lateness.
class TLatenessProbe
{
public:
    TLatenessProbe()
    {
        fClock.start();
        fTimer.setInterval(kIntervalMs);
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            const qint64 now = fClock.elapsed();
            fWorstLatenessMs = std::max(fWorstLatenessMs, now - fLastTickMs - kIntervalMs);
            fLastTickMs = now;
        });
        fTimer.start();
    }

    // Until now: a loop that has not come back to the timer yet counts too.
    qint64 WorstLatenessMs() const { return std::max(fWorstLatenessMs, fClock.elapsed() - fLastTickMs - kIntervalMs); }

private:
    static constexpr int kIntervalMs = 50;
    QElapsedTimer fClock;
    QTimer fTimer;
    qint64 fLastTickMs = 0;
    qint64 fWorstLatenessMs = 0;
};

} // namespace

TEST_F(ShowFolderInFileManagerTest, AsksTheFileManagerOnTheSessionBus)
{
    const TTestFileManager fileManager(PrivateSessionBus::Instance().Address());
    ASSERT_TRUE(fileManager.Registered());
    const QString folder = fRoot.filePath(QStringLiteral("Inštalačné súbory"));
    ASSERT_TRUE(QDir().mkpath(folder));

    EXPECT_EQ(Show(folder, false), true);

    EXPECT_EQ(fileManager.Calls(),
        QStringList{"org.freedesktop.FileManager1.ShowFolders ass " + QUrl::fromLocalFile(folder).toString()});
    EXPECT_TRUE(fOpenedUrls.isEmpty());
}

TEST_F(ShowFolderInFileManagerTest, KeepsTheMainLoopRunningWhileTheFileManagerTakesItsTime)
{
    const std::chrono::milliseconds delay(8000);
    const TTestFileManager fileManager(PrivateSessionBus::Instance().Address(), delay);
    ASSERT_TRUE(fileManager.Registered());
    QElapsedTimer clock;
    clock.start();
    const TLatenessProbe probe;

    EXPECT_EQ(Show(fRoot.path(), false, 20000), true);

    // The answer really came late, and the loop went on meanwhile.
    EXPECT_GE(clock.elapsed(), delay.count());
    EXPECT_LT(probe.WorstLatenessMs(), delay.count() / 4);
    EXPECT_EQ(fileManager.Calls().size(), 1);
    EXPECT_TRUE(fOpenedUrls.isEmpty());
}

TEST_F(ShowFolderInFileManagerTest, OpensTheFolderWhenNoFileManagerAnswers)
{
    EXPECT_EQ(Show(fRoot.path(), true), true);
    EXPECT_EQ(fOpenedUrls, QList<QUrl>{QUrl::fromLocalFile(fRoot.path())});

    fOpenedUrls.clear();
    EXPECT_EQ(Show(fRoot.path(), false), false);
    EXPECT_EQ(fOpenedUrls.size(), 1);

    std::optional<bool> shown;
    ShowFolderInFileManager(fRoot.path(), nullptr, [&shown](bool aShown) { shown = aShown; });
    EXPECT_TRUE(RunLoopUntil([&shown] { return shown.has_value(); }));
    EXPECT_EQ(shown, false);
}

TEST_F(ShowFolderInFileManagerTest, RefusesAFolderThatDoesNotExist)
{
    EXPECT_EQ(Show(fRoot.filePath(QStringLiteral("missing")), true), false);
    EXPECT_TRUE(fOpenedUrls.isEmpty());
}
