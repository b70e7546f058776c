#include "SessionTesting.h"

#include "TBrumoFileContent.h"
#include "TQuonAuthorization.h"
#include "TQuonDownloadCache.h"
#include "TQuonFileDownload.h"
#include "TQuonProduct.h"
#include "TQuonTask.h"
#include "TestFiles.h"
#include "TestLogCapture.h"

#include <QDir>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <future>

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// Whether the file at aPath holds exactly what the service serves as the file aName of aSize bytes
// (in its revision aRevision), compared a block at a time.
bool IsServedFile(const QString& aPath, const QString& aName, qint64 aSize, int aRevision = 0)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly) || file.size() != aSize)
        return false;
    const TBrumoFileContent served(aName.toStdString(), std::uint64_t(aSize), aRevision);
    QByteArray expected(4 * kMiB, Qt::Uninitialized);
    for (qint64 offset = 0; offset < aSize;) {
        const QByteArray read = file.read(expected.size());
        const std::size_t length = served.Read(std::uint64_t(offset), expected.data(), std::size_t(read.size()));
        if (read.isEmpty() || length != std::size_t(read.size())
            || QByteArrayView(expected.data(), read.size()) != read)
            return false;
        offset += read.size();
    }
    return true;
}

// The bytes the tries of a download received, from the lines the download writes after each try.
qint64 BytesCarried(const QStringList& aQuonLines)
{
    static const QRegularExpression received(QStringLiteral("DownloadFiles: \"[^\"]*\": Received=(\\d+)"));
    qint64 bytes = 0;
    for (const QString& line : aQuonLines)
        if (const QRegularExpressionMatch match = received.match(line); match.hasMatch())
            bytes += match.captured(1).toLongLong();
    return bytes;
}

// A download service of the test's own, started with the options of the test (such as connections that
// break), and a session at it with user "demo".
class ResumeTest : public SessionTest
{
protected:
    bool StartService(const QStringList& anArguments)
    {
        fService.emplace(anArguments);
        if (!fService->IsServing())
            return false;
        Trust(fService->CaCertificatePath());
        fSession = StartSession(fService->Url("/sk/installgate/iginfo/StartSession"));
        return bool(fSession);
    }

    Ref<YQuonFileLinkList> Links(const QString& aLicenseNumber)
    {
        return PrepareProductDownload(fSession, aLicenseNumber, "demo", "demo").Links;
    }

    // The product of the licence number, as GetProducts lists it.
    Ref<YQuonProduct> Product(const QString& aLicenseNumber)
    {
        const TProducts products = GetProducts(fSession, "demo", "demo");
        for (int index = 0; products.Products && index < products.Products->Count(); ++index)
            if (products.Products->Items(index)->LicenseNumber() == aLicenseNumber)
                return products.Products->Items(index);
        return nullptr;
    }

    // Downloads the links of the product, with the links renewed when refused; anOnRetrying runs at each
    // pause. Pauses of a second each take longer than a call usually may. Progress has a callback: one
    // missing would be logged on the main thread at each delivery, which a thread held inside the Quon
    // log would block for good.
    Ref<YQuonFileList> Download(const Ref<YQuonFileLinkList>& aLinks, const Ref<YQuonProduct>& aProduct,
        const std::function<void(int)>& anOnRetrying = nullptr)
    {
        Ref<YQuonFileList> result;
        fRetries.clear();
        Run(
            [&] {
                return fSession->DownloadFiles(
                    aLinks, {aProduct, TQuonAuthorization::Create("demo", "demo")}, false, [](auto&&...) {},
                    [&](int aTry, TQuonRetryReason) {
                        fRetries += aTry;
                        if (anOnRetrying)
                            anOnRetrying(aTry);
                    },
                    [&](const Ref<YQuonFileList>& aFiles) {
                        result = aFiles;
                        Called();
                    },
                    Failed());
            },
            100000);
        return result;
    }

    std::optional<BrumoDemoService> fService;
    Ref<YQuonSession> fSession;
    QList<int> fRetries;
};

} // namespace

// Every answer's connection breaks after 40 MiB: each try goes on where the last one stopped.
TEST_F(ResumeTest, ProductArrivesWholeThroughConnectionsThatBreak)
{
    ASSERT_TRUE(StartService({"--break-after", QString::number(40 * kMiB)})) << ErrorSummary().toStdString();
    const Ref<YQuonFileLinkList> links = Links("UEP-0301");
    ASSERT_TRUE(links) << ErrorSummary().toStdString();
    TTestLogCapture quon(QuonLog(), llInfo);

    const Ref<YQuonFileList> files = Download(links, Product("UEP-0301"));

    ASSERT_TRUE(files) << ErrorSummary().toStdString();
    ASSERT_EQ(files->Count(), 1);
    const qint64 size = 314572800;
    EXPECT_TRUE(IsServedFile(files->Items(0)->Path(), "BetaServerSetup.exe", size));
    EXPECT_TRUE(fRetries.isEmpty()) << "each try brought bytes, so the next one began at once";
    const qint64 carried = BytesCarried(quon.Lines());
    EXPECT_GE(carried, size);
    EXPECT_LE(carried, size * 115 / 100);
}

// The service replaces the file between two tries: what arrived before is not spliced with the new
// file's bytes, the file begins again.
TEST_F(ResumeTest, FileChangedBetweenTwoTriesBeginsAgain)
{
    const QTemporaryDir folder;
    const QString catalog = folder.filePath("catalog.json");
    const auto writeCatalog = [&](int aRevision) {
        QFile file(catalog);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(QStringLiteral(R"({"Users": [{"UserId": "demo", "Password": "demo",
                "Company": {"Name": "Firma", "IC": "1"},
                "Products": [{"Name": "Delta", "Version": "1.0", "ReleaseDate": null, "LicenseNumber": "D-1",
                  "SubscriptionEndDate": "2030-12-31", "SubscriptionValid": true,
                  "Files": [{"Name": "delta.exe", "Size": 3145728, "Revision": %1}],
                  "InstallationStartFileName": "delta.exe", "InstallTxi": null,
                  "DownloadUnavailableMessage": null}]}]})")
                              .arg(aRevision)
                              .toUtf8())
            > 0;
    };
    ASSERT_TRUE(writeCatalog(0));
    ASSERT_TRUE(StartService({"--catalog", catalog, "--break-after", QString::number(kMiB)}))
        << ErrorSummary().toStdString();
    const Ref<YQuonFileLinkList> links = Links("D-1");
    ASSERT_TRUE(links) << ErrorSummary().toStdString();
    TTestLogCapture quon(QuonLog(), llInfo);

    const Ref<YQuonProduct> product = Product("D-1");
    // After the first try, 1 MiB of revision 0 is in the file.
    quon.HoldAtMatch(QStringLiteral(".*\"delta\\.exe\": Received=\\d+, End=\\d+.*"));
    QTimer replace;
    QObject::connect(&replace, &QTimer::timeout, [&] {
        if (!quon.Held())
            return;
        replace.stop();
        EXPECT_TRUE(writeCatalog(1) && fService->ReloadCatalog());
        quon.Release();
    });
    replace.start(10);
    const Ref<YQuonFileList> files = Download(links, product);

    ASSERT_TRUE(files) << ErrorSummary().toStdString();
    EXPECT_TRUE(IsServedFile(files->Items(0)->Path(), "delta.exe", 3 * kMiB, 1));
    EXPECT_EQ(BytesCarried(quon.Lines()), 4 * kMiB) << "one MiB of the old file, then the new one whole";
}

// Links that the service stops accepting are renewed as often as the links before brought bytes;
// renewed links that bring nothing end the download.
TEST_F(ResumeTest, RefusedLinksAreRenewedWhileTheyBringBytes)
{
    const struct {
        const char* Name;
        int LinkRequests;
        int Renewals;
        bool Succeeds;
    } cases[] = {
        // Setup.exe: 0.4 MiB, 0.8 MiB, refused, renewed: the rest; Doplnky.zip on the fresh link.
        {"two requests per link", 2, 1, true},
        // Setup.exe: 0.4 MiB, refused, renewed: 0.8 MiB, refused, renewed: the rest; Doplnky.zip:
        // 0.4 MiB, refused, renewed: the rest.
        {"one request per link", 1, 3, true},
        // Refused, renewed, refused again without a byte.
        {"no request of any link", 0, 1, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        const TTestCacheHome cache;
        ASSERT_TRUE(StartService(
            {"--break-after", QString::number(400 * 1024), "--link-requests", QString::number(test.LinkRequests)}))
            << ErrorSummary().toStdString();
        const Ref<YQuonFileLinkList> links = Links("DEMO-0534");
        ASSERT_TRUE(links) << ErrorSummary().toStdString();
        const Ref<YQuonProduct> product = Product("DEMO-0534");
        TTestLogCapture quon(QuonLog(), llInfo);

        const Ref<YQuonFileList> files = Download(links, product);

        EXPECT_EQ(quon.Lines().filter("PrepareProductDownload").size(), test.Renewals)
            << quon.Lines().join('\n').toStdString();
        if (test.Succeeds) {
            ASSERT_TRUE(files) << ErrorSummary().toStdString();
            EXPECT_TRUE(IsServedFile(files->Items(0)->Path(), "Setup.exe", kMiB));
            EXPECT_TRUE(IsServedFile(files->Items(1)->Path(), "Doplnky.zip", 512 * 1024));
        } else {
            EXPECT_FALSE(files);
            EXPECT_EQ(ErrorSummary().section(" | ", 0, 1), "CommunicationError | Chyba pri komunikácii");
        }
    }
}

// What a canceled download received stays in the cache: the next download of the product goes on
// from there, and a file that arrived whole is not fetched again.
TEST_F(ResumeTest, NextDownloadGoesOnWhereACanceledOneStopped)
{
    ASSERT_TRUE(StartService({"--rate", "20480"})) << ErrorSummary().toStdString();
    const Ref<YQuonFileLinkList> links = Links("DEMO-1010");
    const Ref<YQuonProduct> product = Product("DEMO-1010");
    ASSERT_TRUE(links && product) << ErrorSummary().toStdString();
    const qint64 size = links->TotalSize().Value();
    TTestLogCapture quon(QuonLog(), llInfo);

    Ref<YQuonTask> task;
    bool ended = false;
    task = fSession->DownloadFiles(
        links, {product, TQuonAuthorization::Create("demo", "demo")}, false,
        [&](const QString&, qint64, qint64 aPosition) {
            if (aPosition >= size / 2)
                task->Cancel();
        },
        nullptr, [&](const Ref<YQuonFileList>&) { ended = true; },
        [&](const Ref<YQuonFriendlyError>&) { ended = true; });
    ASSERT_TRUE(
        RunLoopUntil([&] { return !quon.Lines().filter("End=" + QString::number(teCanceled)).isEmpty(); }, 60000));
    const qint64 first = BytesCarried(quon.Lines());
    EXPECT_FALSE(ended);
    EXPECT_GE(first, size / 2);

    const int linesBefore = int(quon.Lines().size());
    const Ref<YQuonFileList> files = Download(links, product);

    ASSERT_TRUE(files) << ErrorSummary().toStdString();
    const qint64 second = BytesCarried(quon.Lines().mid(linesBefore));
    EXPECT_EQ(first + second, size) << "nothing fetched twice";
    for (int index = 0; index < files->Count(); ++index)
        EXPECT_TRUE(IsServedFile(
            files->Items(index)->Path(), links->Items(index)->FileName(), links->Items(index)->Size().Value()))
            << index;
}

// A file that lies complete in the cache with another size than its link's is fetched again.
TEST_F(ResumeTest, CachedFileOfAnotherSizeIsFetchedAgain)
{
    ASSERT_TRUE(StartService({})) << ErrorSummary().toStdString();
    const Ref<YQuonFileLinkList> links = Links("DEMO-1010");
    const Ref<YQuonProduct> product = Product("DEMO-1010");
    ASSERT_TRUE(links && product) << ErrorSummary().toStdString();
    const qint64 size = links->Items(0)->Size().Value();
    QString cached;
    {
        const Ref<YQuonFileList> files = Download(links, product);
        ASSERT_TRUE(files) << ErrorSummary().toStdString();
        cached = files->Items(0)->Path();
    }
    ASSERT_TRUE(QFile::resize(cached, size - 1));

    const Ref<YQuonFileList> files = Download(links, product);

    ASSERT_TRUE(files) << ErrorSummary().toStdString();
    EXPECT_TRUE(IsServedFile(files->Items(0)->Path(), links->Items(0)->FileName(), size));
}

// Two downloads of one product at the same time each have an entry of their own.
TEST_F(ResumeTest, TwoDownloadsOfOneProductAtOnceBothArriveWhole)
{
    ASSERT_TRUE(StartService({"--rate", "8192"})) << ErrorSummary().toStdString();
    const Ref<YQuonFileLinkList> links = Links("DEMO-0534");
    const Ref<YQuonProduct> product = Product("DEMO-0534");
    ASSERT_TRUE(links && product) << ErrorSummary().toStdString();

    QList<Ref<YQuonFileList>> results;
    for (int download = 0; download < 2; ++download)
        fSession->DownloadFiles(
            links, {product, nullptr}, false, nullptr, nullptr,
            [&](const Ref<YQuonFileList>& aFiles) { results += aFiles; },
            [&](const Ref<YQuonFriendlyError>& anError) { ADD_FAILURE() << anError->Info().toStdString(); });
    ASSERT_TRUE(RunLoopUntil([&] { return results.size() == 2; }, 60000));

    EXPECT_NE(QFileInfo(results[0]->Items(0)->Path()).path(), QFileInfo(results[1]->Items(0)->Path()).path());
    for (const Ref<YQuonFileList>& files : std::as_const(results)) {
        EXPECT_TRUE(IsServedFile(files->Items(0)->Path(), "Setup.exe", kMiB));
        EXPECT_TRUE(IsServedFile(files->Items(1)->Path(), "Doplnky.zip", 512 * 1024));
    }
}

// A file's download against a service that has gone: each pause longer than the one before, and the
// seventh try in a row without a byte ends it; a cancel ends a pause at once.
TEST_F(ResumeTest, TriesWithoutAByteEndTheDownloadAndCancelEndsAPause)
{
    ASSERT_TRUE(StartService({})) << ErrorSummary().toStdString();
    const Ref<YQuonFileLinkList> links = Links("DEMO-0534");
    ASSERT_TRUE(links) << ErrorSummary().toStdString();
    fService.reset();
    const Ref<TQuonCacheEntry> entry = TQuonDownloadCache::HoldEntry(QStringLiteral("test"), links);

    const Ref<YQuonInternalTask> task = TQuonTask::Create(QStringLiteral("DownloadFiles"));
    TQuonFileDownload::TContext context;
    context.Config = DirectConfig();
    context.Task = task;
    context.OnProgress = [](qint64, qint64, bool&) {};
    QList<int> tries;
    context.OnRetrying = [&](int aTry, TQuonRetryReason) { tries += aTry; };
    context.PausesMs = {1, 1, 1, 1, 1, 1};
    TQuonFileDownload download(context, entry, 0, links->Items(0));
    const TQuonEnding ending = download.Run();
    EXPECT_EQ(ending.Kind(), TQuonEnding::ekFailed);
    EXPECT_EQ(tries, (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ending.Error()->Identifier(), eiCommunicationError);

    std::atomic<int> pauses = 0;
    context.OnRetrying = [&](int, TQuonRetryReason) { ++pauses; };
    context.PausesMs = {600000, 600000, 600000, 600000, 600000, 600000};
    TQuonFileDownload waiting(context, entry, 0, links->Items(0));
    std::future<TQuonEnding::TKind> verdict
        = std::async(std::launch::async, [&] { return waiting.Run().Kind(); });
    ASSERT_TRUE(RunLoopUntil([&] { return pauses == 1; }));
    task->Cancel();
    ASSERT_EQ(verdict.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(verdict.get(), TQuonEnding::ekCanceled);
}
