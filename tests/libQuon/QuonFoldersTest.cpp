#include "QuonFolders.h"
#include "TestFileManager.h"
#include "TestSessionBus.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
    // Whether the folder was shown, and the URLs that reached the fallback.
    bool Show(const QString& aPath, bool aFallbackResult)
    {
        return ShowFolderInFileManager(aPath, [this, aFallbackResult](const QUrl& anUrl) {
            fOpenedUrls += anUrl;
            return aFallbackResult;
        });
    }

    QTemporaryDir fRoot;
    QList<QUrl> fOpenedUrls;
};

} // namespace

TEST_F(ShowFolderInFileManagerTest, AsksTheFileManagerOnTheSessionBus)
{
    const TTestFileManager fileManager(PrivateSessionBus::Instance().Address());
    ASSERT_TRUE(fileManager.Registered());
    const QString folder = fRoot.filePath(QStringLiteral("Inštalačné súbory"));
    ASSERT_TRUE(QDir().mkpath(folder));

    EXPECT_TRUE(Show(folder, false));

    EXPECT_EQ(fileManager.Calls(),
        QStringList{"org.freedesktop.FileManager1.ShowFolders ass " + QUrl::fromLocalFile(folder).toString()});
    EXPECT_TRUE(fOpenedUrls.isEmpty());
}

TEST_F(ShowFolderInFileManagerTest, OpensTheFolderWhenNoFileManagerAnswers)
{
    EXPECT_TRUE(Show(fRoot.path(), true));
    EXPECT_EQ(fOpenedUrls, QList<QUrl>{QUrl::fromLocalFile(fRoot.path())});

    fOpenedUrls.clear();
    EXPECT_FALSE(Show(fRoot.path(), false));
    EXPECT_EQ(fOpenedUrls.size(), 1);

    EXPECT_FALSE(ShowFolderInFileManager(fRoot.path(), nullptr));
}

TEST_F(ShowFolderInFileManagerTest, RefusesAFolderThatDoesNotExist)
{
    EXPECT_FALSE(Show(fRoot.filePath(QStringLiteral("missing")), true));
    EXPECT_TRUE(fOpenedUrls.isEmpty());
}
