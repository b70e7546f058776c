/*
 * Runs whole sessions against a local demo service: log in, list products, prepare a download and
 * fetch its files. The service is shared by the suite, while sessions are started by the tests.
 * Calls go through helpers of SessionTest, which leave a failure in fError and the reports of a
 * download in fProgress; the tests read both afterwards. The download tests also look into the
 * cache folder and the captured log, where they see what no callback tells, such as whether a
 * request was sent.
 */
#include "SessionTesting.h"

#include "Environment.h"
#include "QuonTestSupport.h"
#include "TBrumoFileContent.h"
#include "TQuonAuthorization.h"
#include "TQuonDownloadCache.h"
#include "TQuonFileLinkList.h"
#include "TestFiles.h"
#include "TestLogCapture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>

namespace {

// The local download service with its built-in catalogue: user "demo" with password "demo".
class BrumoDemoSessionTest : public SessionTest
{
protected:
    // Started once for the suite and shared by its tests, so a test that needs other options
    // starts a service of its own.
    static void SetUpTestSuite() { fService.emplace(); }
    static void TearDownTestSuite() { fService.reset(); }

    void SetUp() override
    {
        // Comes first because a failed assertion here skips the test's body, which could do
        // nothing without the service.
        ASSERT_TRUE(fService->IsServing());
        Trust(fService->CaCertificatePath());
    }

    // Null when the session can't be started, so callers assert it before use.
    Ref<YQuonSession> DemoSession() { return StartSession(fService->Url("/sk/installgate/iginfo/StartSession")); }

    TPreparedDownload Prepare(const Ref<YQuonSession>& aSession, const QString& aLicenseNumber)
    {
        return PrepareProductDownload(aSession, aLicenseNumber, "demo", "demo");
    }

    // Optional, so that the service starts in SetUpTestSuite and not while static objects are
    // initialized, and ends in TearDownTestSuite.
    static inline std::optional<BrumoDemoService> fService;
};

QByteArray ServedContent(const QString& aName, qint64 aSize)
{
    // Builds the whole file in memory, which suits the files of about a megabyte compared here.
    QByteArray content(aSize, '\0');
    TBrumoFileContent(aName.toStdString(), std::uint64_t(aSize)).Read(0, content.data(), std::size_t(aSize));
    return content;
}

// The same links without their sizes.
Ref<YQuonFileLinkList> WithoutSizes(const Ref<YQuonFileLinkList>& aLinks)
{
    // Built anew from JSON that has only the Url, so that the size is absent rather than zero.
    TJsonValue links = TJsonValue::array();
    for (int index = 0; index < aLinks->Count(); ++index)
        links.push_back({{"Url", aLinks->Items(index)->Url().toStdString()}});
    return TQuonFileLinkList::Create(links);
}

} // namespace

TEST_F(BrumoDemoSessionTest, LogsInListsTheProductsAndPreparesTheirDownloads)
{
    const Ref<YQuonSession> session = DemoSession();
    ASSERT_TRUE(session) << ErrorSummary().toStdString();

    const TProducts demo = GetProducts(session, "demo", "demo");
    ASSERT_TRUE(demo.Company) << ErrorSummary().toStdString();
    EXPECT_EQ(demo.Company->Name(), "Ukážková firma & syn, s.r.o.");
    EXPECT_EQ(demo.Company->IC(), "12345678");
    ASSERT_EQ(demo.Products->Count(), 5);
    EXPECT_EQ(demo.Products->Items(0)->LicenseNumber(), "DEMO-1010");

    const TPreparedDownload alpha = Prepare(session, "DEMO-1010");
    ASSERT_TRUE(alpha.Links) << ErrorSummary().toStdString();
    EXPECT_EQ(alpha.Links->Count(), 4);
    EXPECT_EQ(alpha.InstallationStartFileName, "setup.exe");
    ASSERT_TRUE(alpha.InstallTxiContent);
    EXPECT_EQ(alpha.InstallTxiContent->Bytes(), QByteArray("[Install]\r\nLicenseNumber=DEMO-1010\r\nLanguage=SK\r\n"));
    // A product without this content gives null, not empty bytes.
    EXPECT_FALSE(Prepare(session, "DEMO-0904").InstallTxiContent);

    // A user without products gets an empty list; null would mean that the call failed.
    const TProducts empty = GetProducts(session, "empty", "empty");
    ASSERT_TRUE(empty.Products) << ErrorSummary().toStdString();
    EXPECT_EQ(empty.Products->Count(), 0);
}

TEST_F(BrumoDemoSessionTest, TellsTheErrorsTheServiceReports)
{
    const Ref<YQuonSession> session = DemoSession();
    ASSERT_TRUE(session) << ErrorSummary().toStdString();
    const QString accessDenied = QStringLiteral("AccessDenied | Nesprávne prihlasovacie údaje | no details");
    const QString downloadUnavailable = QStringLiteral("DownloadUnavailable | Nie je možné pokračovať | no details");
    const struct {
        const char* Name;
        // The call's result is dropped, since the error it leaves behind is what counts.
        std::function<void()> Call;
        QString Error;
        QString Solution;
    } cases[] = {
        {"wrong password", [&] { GetProducts(session, "demo", "Demo"); }, accessDenied, {}},
        {"unknown user", [&] { GetProducts(session, "nikto", "demo"); }, accessDenied, {}},
        {"wrong password when preparing", [&] { PrepareProductDownload(session, "DEMO-1010", "demo", "x"); },
            accessDenied, {}},
        {"product that cannot be downloaded", [&] { Prepare(session, "DEMO-0200"); }, downloadUnavailable,
            "Predplatné tohto produktu skončilo, preto ho nie je možné stiahnuť. Pre jeho obnovenie kontaktujte "
            "obchodné oddelenie."},
        {"licence of another company", [&] { Prepare(session, "XYZ-1"); }, downloadUnavailable,
            "Licenčné číslo &quot;XYZ-1&quot; nepatrí k produktom vašej firmy."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        test.Call();
        EXPECT_EQ(ErrorSummary(), test.Error);
        // An empty Solution in the table means that it isn't checked. Without an error the line
        // above has already failed, and the test on fError keeps the next one from dereferencing
        // null.
        if (fError && !test.Solution.isEmpty()) {
            EXPECT_EQ(fError->Solution(), test.Solution);
        }
    }
}

TEST_F(BrumoDemoSessionTest, TellsThatTheServiceIsClosed)
{
    QTemporaryDir folder;
    QFile catalog(folder.filePath("closed.json"));
    ASSERT_TRUE(catalog.open(QIODevice::WriteOnly));
    catalog.write(R"({"ServiceUnavailableMessage": "Služba je <b>dočasne</b> mimo prevádzky.", "Users": []})");
    // Closed before the service starts, so that the catalogue is written out in full when it is
    // read.
    catalog.close();
    BrumoDemoService closed({"--catalog", catalog.fileName()});
    ASSERT_TRUE(closed.IsServing());
    // SetUp trusted only the shared service's certificate; this one is needed before the session
    // starts.
    Trust(closed.CaCertificatePath());

    EXPECT_FALSE(StartSession(closed.Url("/sk/installgate/iginfo/StartSession")));

    EXPECT_EQ(ErrorSummary(), "ServiceUnavailable | Nie je možné pokračovať | no details");
    ASSERT_TRUE(fError);
    EXPECT_EQ(fError->Solution(), "Služba je <b>dočasne</b> mimo prevádzky.");
}

TEST_F(BrumoDemoSessionTest, DownloadsTheFilesWithProgress)
{
    const Ref<YQuonSession> session = DemoSession();
    ASSERT_TRUE(session) << ErrorSummary().toStdString();
    const Ref<YQuonFileLinkList> links = Prepare(session, "DEMO-0534").Links;
    ASSERT_TRUE(links) << ErrorSummary().toStdString();
    const struct TFile {
        QString Name;
        qint64 Size;
    } served[] = {{"Setup.exe", 1048576}, {"Doplnky.zip", 524288}};
    // 1572864 bytes, the size in every report when the links carry their sizes.
    const qint64 total = 1048576 + 524288;

    // With the links' sizes, position and size run over all files; without them, over each file.
    for (const bool sizesKnown : {true, false}) {
        SCOPED_TRACE(sizesKnown ? "sizes known" : "sizes unknown");
        const Ref<YQuonFileList> files = DownloadFiles(session, sizesKnown ? links : WithoutSizes(links));
        ASSERT_TRUE(files) << ErrorSummary().toStdString();
        ASSERT_EQ(files->Count(), 2);

        // In one private entry of the download cache.
        const QString spool = QFileInfo(files->Items(0)->Path()).path();
        // FolderPath ends with a slash, which path() leaves off.
        EXPECT_EQ(QFileInfo(spool).path() + u'/', TQuonDownloadCache::FolderPath());
        EXPECT_EQ(FileMode(spool), 0700);
        qint64 filesBefore = 0;
        for (int index = 0; index < 2; ++index) {
            const TFile& file = served[index];
            const Ref<YQuonFile> received = files->Items(index);
            EXPECT_EQ(received->Name(), file.Name);
            // The content lies in the file at Path, not in memory.
            EXPECT_FALSE(received->Content());
            EXPECT_EQ(QFileInfo(received->Path()).path(), spool);
            EXPECT_EQ(received->Size(), file.Size);
            // Compared inside EXPECT_TRUE, so that a mismatch doesn't print up to a megabyte of
            // bytes.
            EXPECT_TRUE(FileContent(received->Path()) == ServedContent(file.Name, file.Size));

            // For Doplnky.zip with sizes known, the reports run from 1048576 to 1572864 of
            // 1572864; without them, from 0 to 524288 of 524288.
            const qint64 size = sizesKnown ? total : file.Size;
            const qint64 offset = sizesKnown ? filesBefore : 0;
            QList<TProgress> reports;
            for (const TProgress& report : std::as_const(fProgress))
                if (report.FileName == file.Name)
                    reports += report;
            // Start and end at least; the checks of first and last below need a list that isn't
            // empty.
            ASSERT_GE(reports.size(), 2);
            EXPECT_EQ(reports.first(), (TProgress{file.Name, size, offset}));
            EXPECT_EQ(reports.last(), (TProgress{file.Name, size, offset + file.Size}));
            for (int report = 1; report < reports.size(); ++report) {
                EXPECT_EQ(reports[report].Size, size);
                // Between start and end, one report per 100000 bytes at the most.
                if (report < reports.size() - 1)
                    EXPECT_GT(reports[report].Position - reports[report - 1].Position, 100000) << report;
                else
                    EXPECT_GT(reports[report].Position, reports[report - 1].Position);
            }
            filesBefore += file.Size;
        }
        // The first file's reports all come before the second file's.
        EXPECT_EQ(fProgress.first().FileName, "Setup.exe");
        EXPECT_EQ(fProgress.last().FileName, "Doplnky.zip");
        // Files not saved stay for the next download; once they were moved out, the entry goes.
        const QString saved = QDir::temp().filePath(QStringLiteral("saved"));
        // Moved to a place outside the cache, as a user's saving would do, so that the entry has
        // no files left to keep.
        for (int index = 0; index < 2; ++index)
            ASSERT_TRUE(QFile::rename(files->Items(index)->Path(), saved + QString::number(index)));
        files->RemoveAll();
        // Waits in the main loop, as the folder need not be gone when RemoveAll returns.
        EXPECT_TRUE(RunLoopUntil([&] { return !QFileInfo::exists(spool); }));
        for (int index = 0; index < 2; ++index)
            QFile::remove(saved + QString::number(index));
    }
}

// Files that a download left complete in the cache are handed on again without a request.
TEST_F(BrumoDemoSessionTest, FilesLeftCompleteInTheCacheAreNotFetchedAgain)
{
    const Ref<YQuonSession> session = DemoSession();
    ASSERT_TRUE(session) << ErrorSummary().toStdString();
    const Ref<YQuonFileLinkList> links = Prepare(session, "DEMO-0534").Links;
    ASSERT_TRUE(links) << ErrorSummary().toStdString();
    Ref<YQuonFileList> files = DownloadFiles(session, links);
    ASSERT_TRUE(files) << ErrorSummary().toStdString();
    const QString path = files->Items(0)->Path();
    // Lets go of the files without moving them out, so they stay in the cache for the second
    // download.
    files = nullptr;

    // Begins after the first download, whose GET requests would otherwise be found below.
    TTestLogCapture wapi(WapiLog(), llInfo);
    files = DownloadFiles(session, links);

    ASSERT_TRUE(files) << ErrorSummary().toStdString();
    EXPECT_EQ(files->Items(0)->Path(), path);
    EXPECT_TRUE(FileContent(path) == ServedContent("Setup.exe", 1048576));
    EXPECT_TRUE(wapi.Lines().filter("Execute Method=GET").isEmpty()) << wapi.Lines().join('\n').toStdString();
    // Progress still ends at the full size, though nothing was fetched.
    EXPECT_EQ(fProgress.last(), (TProgress{"Doplnky.zip", 1048576 + 524288, 1048576 + 524288}));
}

TEST_F(BrumoDemoSessionTest, CancelDuringADownloadStopsTheTransferWithoutCallback)
{
    const Ref<YQuonSession> session = DemoSession();
    ASSERT_TRUE(session) << ErrorSummary().toStdString();
    // 314572800 bytes, large enough for the transfer to be still running when the cancel comes.
    const Ref<YQuonFileLinkList> large = Prepare(session, "UEP-0301").Links;
    const Ref<YQuonFileLinkList> small = Prepare(session, "DEMO-0904").Links;
    ASSERT_TRUE(large && small) << ErrorSummary().toStdString();
    const Ref<YQuonFileLinkList> links = CopyOf<YQuonFileLinkList>(large);
    // A second file, so that going on after the cancel would show as a second GET.
    links->Add(small->Items(0));

    TTestLogCapture quon(QuonLog(), llInfo);
    TTestLogCapture wapi(WapiLog(), llInfo);
    // Declared ahead of the call because the progress callback captures it by reference to cancel
    // the download.
    Ref<YQuonTask> task;
    QList<qint64> positions;
    int ends = 0;
    task = session->DownloadFiles(
        links, false,
        [&](const QString&, qint64, qint64 aPosition) {
            positions += aPosition;
            // The report at 0 passes and the next one cancels, which makes the two positions
            // expected below.
            if (aPosition > 0)
                task->Cancel();
        },
        [&](const Ref<YQuonFileList>&) { ++ends; }, [&](const Ref<YQuonFriendlyError>&) { ++ends; });

    // No callback tells of a canceled download, so the log line with its result is the sign that
    // it has ended.
    const auto canceled = [&quon] {
        return !quon.Lines()
                    .filter(QRegularExpression("TQuonEvaluator\\(DownloadFiles\\): Result=.*CallCanceled"))
                    .isEmpty();
    };
    ASSERT_TRUE(RunLoopUntil(canceled)) << quon.Lines().join('\n').toStdString();
    // Delivers what is still queued, so that a late callback would be counted before the checks.
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(ends, 0);
    ASSERT_FALSE(positions.isEmpty());
    // Short of the file's size: the cancel came in the middle of the transfer.
    EXPECT_LT(positions.last(), 314572800);
    EXPECT_EQ(positions.count(), 2) << "no progress after the cancel";
    EXPECT_EQ(wapi.Lines().filter("Execute Method=GET").size(), 1) << wapi.Lines().join('\n').toStdString();
    EXPECT_TRUE(quon.Lines().filter("DownloadFiles: Files=").isEmpty());
    // What arrived stays in the download cache for the next download of the files.
    const QStringList entries = EntriesOf(TQuonDownloadCache::FolderPath());
    ASSERT_EQ(entries.size(), 1) << entries.join(',').toStdString();
    // The part file holds what the first file received before the cancel.
    EXPECT_GT(QFileInfo(TQuonDownloadCache::FolderPath() + entries[0] + "/1.part").size(), 0);
}
