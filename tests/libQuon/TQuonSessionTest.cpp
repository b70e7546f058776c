/*
 * Runs a session's start, product, preparation and download calls against HTTPS servers started
 * inside the test, and compares the requests, logs, results and error texts with exact
 * expectations. Each test starts its server and passes the certificate to Trust before the first
 * request, because the links and addresses must be https. For the JSON calls ReplyServer returns
 * prepared bodies; the download tests register their own GET handlers on TestHttpsServer. Outcomes
 * reach the tests through callbacks and the fixture's fError, fProgress and fCallbackCount, which
 * are read after the call has ended.
 */
#include "SessionTesting.h"

#include "QuonTestSupport.h"
#include "TQuonAuthorization.h"
#include "TQuonDownloadCache.h"
#include "TQuonFileLinkList.h"
#include "TVellLog.h"
#include "TestFileSizeLimit.h"
#include "TestFiles.h"
#include "TestHttpsServer.h"
#include "TestLogCapture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <mutex>
#include <optional>

namespace {

// A test server that answers POSTs below its root with the reply set for the path, and notes what
// it received.
class ReplyServer
{
public:
    // Registers the handler before the server starts, so that the first request already finds it.
    // The handler captures this, which stays valid because the mutex member makes the object
    // impossible to copy or move.
    ReplyServer()
    {
        fServer.Server().Post(".*", [this](const httplib::Request& aRequest, httplib::Response& rResponse) {
            // The handler runs on a thread of the server while the test thread sets replies and
            // reads what was received, so both sides take this lock.
            std::lock_guard lock(fMutex);
            // The three parts are joined into one string before being appended, so one request
            // makes exactly one list entry.
            fReceived += QString::fromStdString(aRequest.path) + QLatin1Char(' ')
                + QString::fromStdString(aRequest.get_header_value("Content-Type")) + QLatin1Char(' ')
                + QString::fromUtf8(aRequest.body);
            // Overwritten by each request, unlike fReceived, so only the latest header can be
            // checked.
            fAccept = QString::fromStdString(aRequest.get_header_value("Accept"));
            // A path without a set reply gets an empty body, because value() returns a default
            // string for an unknown key and adds nothing to the hash.
            rResponse.set_content(
                fReplies.value(QString::fromStdString(aRequest.path)).toStdString(), "application/json; charset=utf-8");
        });
        fServer.Start();
    }

    QString Url(const QString& aPath) const { return fServer.Url(aPath); }
    QString CaCertificatePath() const { return fServer.CaCertificatePath(); }
    void SetReply(const QString& aPath, const QString& aReply)
    {
        std::lock_guard lock(fMutex);
        // Setting a path again replaces its reply, which lets a test go through many replies for
        // one path on a single server.
        fReplies[aPath] = aReply;
    }
    // "path Content-Type body" of every request, in order.
    QStringList Received() const
    {
        std::lock_guard lock(fMutex);
        return fReceived;
    }
    QString LastAccept() const
    {
        std::lock_guard lock(fMutex);
        return fAccept;
    }

private:
    // Mutable because the const getters have to lock it too.
    mutable std::mutex fMutex;
    QHash<QString, QString> fReplies;
    QStringList fReceived;
    QString fAccept;
    // Declared last and therefore destroyed first, while the mutex and the containers used by the
    // handler still exist. Moving it up would turn that order round.
    TestHttpsServer fServer;
};

// The outer object is left open on purpose: only the brace of "Client" is closed. Each expected
// body appends its own members and the final "}", for example ,"SourceBrumo":"SK"} for the start
// of a session.
const QString kClientJson = QStringLiteral(R"({"Client":{"Version":"1.01.000.0648","Language":"SK"})");

} // namespace

TEST_F(SessionTest, SendsTheCallsInOrderAndLogsThemWithoutThePassword)
{
    ReplyServer server;
    Trust(server.CaCertificatePath());
    // The address is given with a space on either side. The later requests still arrive at
    // /api/s1/..., and the log shows the address without spaces, so this also checks the trimming.
    // The following calls take their address from this reply and not from the start address.
    server.SetReply("/installgate/iginfo/StartSession", R"({"ApiBaseUrl":" )" + server.Url("/api/s1") + R"( "})");
    server.SetReply("/api/s1/GetProducts", R"({"Company":{"Name":"Firma A","IC":"1"},"Products":[]})");
    // The start file has to be among the returned links, otherwise the call ends with an error;
    // here the last part of the only link is setup.exe.
    server.SetReply("/api/s1/PrepareProductDownload",
        R"({"DownloadFiles":[{"Url":"https://t/setup.exe","Size":5}],"InstallationStartFileName":"setup.exe"})");
    TTestLogCapture log(QuonLog(), llInfo);
    // A second capture, for the application log, where the TLS lines go. It has to exist before
    // StartSession, which causes them.
    TTestLogCapture app(AppLog(), llInfo);

    const Ref<YQuonSession> session = StartSession(server.Url("/installgate/iginfo/StartSession"));
    // The calls below use the session, so the test has to stop here when there is none.
    ASSERT_TRUE(session) << ErrorSummary().toStdString();
    GetProducts(session, "jana", "tajné heslo");
    PrepareProductDownload(session, "DEMO-1", "jana", "tajné heslo");
    ASSERT_FALSE(fError) << ErrorSummary().toStdString();

    // The trailing space is the separator that ReplyServer puts between the content type and the
    // body.
    const QString json = QStringLiteral("application/json; charset=utf-8 ");
    // Closes only its own object. GetProducts adds just the last brace after it,
    // PrepareProductDownload first adds the licence number.
    const QString authorization = QStringLiteral(R"(,"Authorization":{"UserId":"jana","Password":"tajné heslo"})");
    // Compares the whole list, so an additional, missing or reordered request fails, as does a
    // changed order of the members in a body.
    EXPECT_EQ(server.Received(),
        QStringList({"/installgate/iginfo/StartSession " + json + kClientJson + R"(,"SourceBrumo":"SK"})",
            "/api/s1/GetProducts " + json + kClientJson + authorization + "}",
            "/api/s1/PrepareProductDownload " + json + kClientJson + authorization + R"(,"LicenseNumber":"DEMO-1"})"}));
    EXPECT_EQ(
        server.LastAccept(), "application/json, application/octet-stream, text/plain, text/html;q=0.5, */*;q=0.2");

    // Keeps the separators and the session's own lines at level N, and drops whatever else is
    // logged meanwhile. Three lines remain for a call: separator, request, reply. The replies of
    // the three calls are thus at indexes 2, 5 and 8.
    const QStringList lines = log.Lines().filter(QRegularExpression("^(I separator|N TQuonSession: )"));
    const QStringList expectedStarts = {"I separator",
        "N TQuonSession: StartSession: Brumo=SK, Client=", "N TQuonSession: StartSession: Session=", "I separator",
        "N TQuonSession: GetProducts: Authorization=", "N TQuonSession: GetProducts: Company=", "I separator",
        "N TQuonSession: PrepareProductDownload: LicenseNumber=\"DEMO-1\", Authorization=",
        "N TQuonSession: PrepareProductDownload: DownloadFiles="};
    // Has to stop the test on a different count, because the loop and the checks below index both
    // lists up to 8.
    ASSERT_EQ(lines.size(), expectedStarts.size()) << lines.join('\n').toStdString();
    for (int index = 0; index < lines.size(); ++index)
        EXPECT_TRUE(lines[index].startsWith(expectedStarts[index])) << lines[index].toStdString();
    EXPECT_TRUE(lines[2].contains("ApiBaseUrl=" + server.Url("/api/s1") + ", Client=")) << lines[2].toStdString();
    EXPECT_TRUE(lines[5].contains(R"(Name="Firma A")")) << lines[5].toStdString();
    // The reply had no InstallTxiContent, and the log shows such an absent value as nil.
    EXPECT_TRUE(lines[8].contains(R"(InstallationStartFileName="setup.exe", InstallTxiContent=nil)"))
        << lines[8].toStdString();
    // Searches all captured lines, not just the filtered ones, for the first word of the password.
    // The requests above did carry it, so only the logging may leave it out.
    EXPECT_TRUE(log.Lines().filter("tajné").isEmpty()) << log.Lines().filter("tajné").join('\n').toStdString();
    // TLS is made ready at the start of the session.
    EXPECT_EQ(app.Lines().filter(QRegularExpression("^I TOpenSSL: (InstallToFolder|LoadToMemory) ")).size(), 2)
        << app.Lines().join('\n').toStdString();
}

TEST_F(SessionTest, ACanceledCallRunsToItsEndWithoutCallback)
{
    ReplyServer server;
    Trust(server.CaCertificatePath());
    server.SetReply("/api/GetProducts", R"({"Company":{"Name":"Firma A","IC":"1"},"Products":[]})");
    // Create makes a session directly for a known API address, without the start request, so the
    // server receives nothing but the call under test.
    const Ref<YQuonSession> session = TQuonSession::Create(qbSK, server.Url("/api"), Client(), DirectConfig());
    TTestLogCapture log(QuonLog(), llInfo);

    // Cancel comes right after the call was started, before this thread runs its event loop, so
    // the result cannot have been delivered yet.
    session
        ->GetProducts(
            TQuonAuthorization::Create("jana", "heslo"), [this](auto&&...) { Called(); }, Failed())
        ->Cancel();

    // Waiting for this line gives the zero below its meaning. Without it the count could be zero
    // merely because the call was still running.
    EXPECT_TRUE(RunLoopUntil([&log] {
        return log.Lines().contains(QStringLiteral("W GetProducts: Callback disabled (Canceled)"));
    })) << log.Lines().join('\n').toStdString();
    EXPECT_EQ(fCallbackCount, 0);
    // One request received and one reply logged show that canceling suppresses the callback and
    // does not break off the communication.
    EXPECT_EQ(server.Received().size(), 1);
    EXPECT_EQ(log.Lines().filter("GetProducts: Company=").size(), 1);
}

TEST_F(SessionTest, ReadsTheRepliesOfEachCall)
{
    ReplyServer server;
    Trust(server.CaCertificatePath());
    const QString start = QStringLiteral("/start");
    const QString products = QStringLiteral("/api/GetProducts");
    const QString prepare = QStringLiteral("/api/PrepareProductDownload");
    // Start of an ErrorSummary: identifier, title, then the technical details, joined by " | ".
    // Replies that cannot be used all end in this error, and only the details tell them apart.
    const QString communicationError
        = QStringLiteral("CommunicationError | Problém pri komunikácii so systémom Kavrel Company | ");
    // Members without the outer braces, completed by each case. The file names are the last parts
    // of the links, SETUP.exe and a.cab. A start file named setup.EXE is therefore accepted, as
    // letter case does not matter there, while setup.msi is refused.
    const QString links
        = QStringLiteral(R"("DownloadFiles":[{"Url":"https://t/x/SETUP.exe"},{"Url":"https://t/a.cab"}])");
    // Path chooses the call, Reply is the body served and Result the text built by the loop below.
    // Which errors are told as they are depends on the call: ServiceUnavailable is kept for the
    // start but becomes a communication error for GetProducts, and DownloadUnavailable is kept
    // only for the preparation. Values are trimmed, so IC " 123 " gives 123, and a blank company
    // name gives "Firma".
    const struct {
        QString Path;
        QString Reply;
        QString Result;
    } cases[] = {
        {start, R"({"ApiBaseUrl":"https://t/api"})", "done"},
        {start, R"({"ApiBaseUrl":"   "})", communicationError + "EJsonReadingError: String cannot be empty"},
        {start, R"({"ApiBaseUrl":5})", communicationError + "EJsonReadingError: String expected but number read"},
        // A session is opened only where TLS verifies the other end.
        {start, R"({"ApiBaseUrl":"http://t/api"})",
            communicationError
                + "EQuonInvalidBrumoResponse: Server Brumo returned ApiBaseUrl \"http://t/api\" that is not an https "
                  "address"},
        {start, R"({"ApiBaseUrl":"HTTPS://t/api"})", "done"},
        {start, R"({"ApiBaseUrl":"https:///api"})",
            communicationError
                + "EQuonInvalidBrumoResponse: Server Brumo returned ApiBaseUrl \"https:///api\" that is not an https "
                  "address"},
        {start, R"({"Error":{"Identifier":"ServiceUnavailable","Message":"Údržba <b>do 12:00</b>"}})",
            "ServiceUnavailable | Nie je možné pokračovať | no details | Údržba <b>do 12:00</b>"},
        // Only GetProducts and PrepareProductDownload tell the access-denied error.
        {start, R"({"Error":{"Identifier":"AccessDenied","Message":"Zlé heslo"}})",
            communicationError + "AccessDenied: Zlé heslo"},
        {products, R"({"Company":{"Name":" ","IC":" 123 "},"Products":[]})", "done: Firma, 123, 0 products"},
        {products, R"({"Company":{"Name":"A"},"Products":[]})",
            communicationError + "EJsonReadingError: Pair with name \"IC\" is missing in object"},
        {products, R"({"Company":{"Name":"A","IC":"1"},"Products":{}})",
            communicationError + "EJsonReadingError: Array expected but object read"},
        {products, R"({"Error":{"Identifier":"AccessDenied","Message":"Zlé heslo"}})",
            "AccessDenied | Nesprávne prihlasovacie údaje | no details"},
        // Identifiers are compared with their letter case.
        {products, R"({"Error":{"Identifier":"accessDenied","Message":"Zlé heslo"}})",
            communicationError + "accessDenied: Zlé heslo"},
        {products, R"({"Error":{"Identifier":"ServiceUnavailable","Message":"Údržba"}})",
            communicationError + "ServiceUnavailable: Údržba"},
        {prepare, "{" + links + R"(,"InstallationStartFileName":"setup.EXE","InstallTxiContent":null})",
            "done: 2 links, setup.EXE, no content"},
        {prepare, "{" + links + R"(,"InstallationStartFileName":"a.cab","InstallTxiContent":" W0luc3RhbGxd "})",
            "done: 2 links, a.cab, [Install]"},
        // One plain link is enough to refuse them all.
        {prepare,
            R"({"DownloadFiles":[{"Url":"https://t/x/setup.exe"},{"Url":"http://t/a.cab"}],)"
            R"("InstallationStartFileName":"setup.exe"})",
            communicationError
                + "EQuonInvalidBrumoResponse: Server Brumo returned file link \"http://t/a.cab\" that is not an https "
                  "address"},
        {prepare, R"({"DownloadFiles":[{"Url":"ftp://t/setup.exe"}],"InstallationStartFileName":"setup.exe"})",
            communicationError
                + "EQuonInvalidBrumoResponse: Server Brumo returned file link \"ftp://t/setup.exe\" that is not an "
                  "https address"},
        {prepare, R"({"DownloadFiles":[],"InstallationStartFileName":"setup.exe"})",
            communicationError + "EQuonInvalidBrumoResponse: Server Brumo did not return links of installation files"},
        {prepare, "{" + links + R"(,"InstallationStartFileName":"setup.msi"})",
            communicationError
                + "EQuonInvalidBrumoResponse: Server Brumo returned installation files without file \"setup.msi\" "
                  "required by InstallationStartFileName"},
        {prepare, "{" + links + R"(,"InstallationStartFileName":"a.cab","InstallTxiContent":5})",
            communicationError + "EJsonReadingError: String expected but number read"},
        {prepare, "{" + links + R"(,"InstallationStartFileName":"a.cab","InstallTxiContent":"QQ=Q"})",
            communicationError
                + "EVellConversionError: TVellData: Cannot decode Base64 (incorrect count or position of padding "
                  "char \"=\")"},
        // Files whose names differ in letter case only would be saved into one file.
        {prepare,
            R"({"DownloadFiles":[{"Url":"https://t/x/Setup.exe"},{"Url":"https://t/a.cab"},{"Url":"https://t/y/SETUP.EXE"}],)"
            R"("InstallationStartFileName":"a.cab"})",
            communicationError
                + "EQuonInvalidBrumoResponse: Server Brumo returned installation files \"Setup.exe\" and "
                  "\"SETUP.EXE\" of the same name"},
        {prepare, R"({"Error":{"Identifier":"DownloadUnavailable","Message":"Licencia \"A\" < B"}})",
            "DownloadUnavailable | Nie je možné pokračovať | no details | Licencia &quot;A&quot; &lt; B"},
        {prepare, R"({"Error":{"Identifier":"AccessDenied","Message":"Zlé heslo"}})",
            "AccessDenied | Nesprávne prihlasovacie údaje | no details"},
        {products, R"({"Error":{"Identifier":"DownloadUnavailable","Message":"Nie"}})",
            communicationError + "DownloadUnavailable: Nie"},
    };
    // Shared by the product and preparation cases, so a refused reply must leave the session
    // usable for the next case. The start cases open a session of their own.
    const Ref<YQuonSession> session = TQuonSession::Create(qbSK, server.Url("/api"), Client(), DirectConfig());
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Reply.toStdString());
        server.SetReply(test.Path, test.Reply);
        // Stays empty when a call gives neither a result nor an error, and then matches no
        // expected text.
        QString result;
        if (test.Path == start) {
            result = StartSession(server.Url(start)) ? QStringLiteral("done") : QString();
        } else if (test.Path == products) {
            // Company is set only on success, so it decides whether there is something to
            // describe.
            const TProducts done = GetProducts(session, "jana", "heslo");
            if (done.Company)
                result = QStringLiteral("done: %1, %2, %3 products")
                             .arg(done.Company->Name(), done.Company->IC())
                             .arg(done.Products->Count());
        } else {
            const TPreparedDownload done = PrepareProductDownload(session, "DEMO-1", "jana", "heslo");
            // The count fills %1 first, then the two strings fill %2 and %3 together, giving for
            // example "done: 2 links, a.cab, [Install]".
            if (done.Links)
                result = QStringLiteral("done: %1 links, %2, %3")
                             .arg(done.Links->Count())
                             .arg(done.InstallationStartFileName,
                                 done.InstallTxiContent ? QString::fromUtf8(done.InstallTxiContent->Bytes())
                                                        : QStringLiteral("no content"));
        }
        // An error replaces whatever was built above. The fifth case expects "done" right after
        // failed ones, so an fError left over from the fourth would make it fail.
        if (fError) {
            result = ErrorSummary();
            // The service's own message is the solution of these two errors.
            if (fError->Identifier() == eiServiceUnavailable || fError->Identifier() == eiDownloadUnavailable)
                result += " | " + fError->Solution();
        }
        EXPECT_EQ(result, test.Result);
    }
}

TEST_F(SessionTest, TheErrorsOfTheServiceKeepItsTechnicalDetails)
{
    ReplyServer server;
    Trust(server.CaCertificatePath());
    // An identifier with no error of its own and an empty message. The details then hold a ready
    // sentence with the identifier in the place where the service's message would be.
    server.SetReply("/api/GetProducts", R"({"Error":{"Identifier":"Overloaded","Message":""}})");
    // The session is made for qbCZ, yet the expected texts are Slovak, so the language of the
    // messages does not follow this argument.
    GetProducts(TQuonSession::Create(qbCZ, server.Url("/api"), Client(), DirectConfig()), "jana", "heslo");

    ASSERT_TRUE(fError);
    EXPECT_EQ(fError->Solution(), "Server Brumo vrátil neočakávanú chybu, pravdepodobne má technické problémy.");
    const Ref<YVellStringList> details = fError->TechDetails();
    // At least one, because further details may follow; only the first is fixed by the test.
    ASSERT_GE(details->Count(), 1);
    EXPECT_EQ(details->Items(0), "Overloaded: Server Brumo vrátil chybu \"Overloaded\" bez ďalšieho popisu.");
}

// A status that trying again does not cure ends the download at the third of five files; the two
// files received before stay in the download cache for the next download of the same files.
TEST_F(SessionTest, DownloadStopsAtAnHttpErrorAndKeepsTheFilesReceived)
{
    TestHttpsServer server;
    // Atomic because the handler changes it on a server thread and the test reads it on its own.
    std::atomic<int> laterRequests = 0;
    // The digit in the path is the number of the file. All five links end in f.cab, so only this
    // part tells them apart.
    server.Server().Get(R"(/(\d)/f.cab)", [&laterRequests](const httplib::Request& aRequest, auto& rResponse) {
        const int number = std::stoi(aRequest.matches[1]);
        if (number == 3) {
            rResponse.status = 400;
            rResponse.set_content("Zlá požiadavka", "text/plain");
            return;
        }
        // Adds 1 for files 4 and 5 and 0 for the others, so any request after the failed third
        // file shows in the count.
        laterRequests += number > 3;
        // Each file is filled with its own digit and has the 1000 bytes announced in its link, so
        // the cached content proves which file it is.
        rResponse.set_content(std::string(1000, char('0' + number)), "application/octet-stream");
    });
    server.Start();
    Trust(server.CaCertificatePath());
    TJsonValue links = TJsonValue::array();
    for (int number = 1; number <= 5; ++number)
        links.push_back({{"Url", server.Url(QStringLiteral("/%1/f.cab").arg(number)).toStdString()}, {"Size", 1000}});
    const Ref<YQuonSession> session = TQuonSession::Create(qbSK, server.Url("/"), Client(), DirectConfig());

    Ref<YQuonFileList> files;
    Run([&] {
        return session->DownloadFiles(
            TQuonFileLinkList::Create(links), false,
            [this](const QString& aFileName, qint64 aSize, qint64 aPosition) {
                fProgress += {aFileName, aSize, aPosition};
            },
            [&](const Ref<YQuonFileList>& aFiles) {
                files = aFiles;
                Called();
            },
            Failed());
    });

    // The two files already received are not handed over; a failed download gives an error and no
    // partial list.
    EXPECT_FALSE(files);
    ASSERT_TRUE(fError);
    EXPECT_EQ(fError->Identifier(), eiCommunicationError);
    EXPECT_EQ(fError->Title(), "Chyba pri komunikácii");
    EXPECT_EQ(laterRequests, 0);
    ASSERT_FALSE(fProgress.isEmpty());
    // The first report comes before any data: position 0 of the total for all files, 5 × 1000 =
    // 5000.
    EXPECT_EQ(fProgress.first(), (TProgress{"f.cab", 5000, 0}));
    const QStringList entries = EntriesOf(TQuonDownloadCache::FolderPath());
    // The whole list of links shares one cache entry, a folder whose files are named by their
    // number and not f.cab, which would collide here.
    ASSERT_EQ(entries.size(), 1);
    const QString entry = TQuonDownloadCache::FolderPath() + entries[0] + u'/';
    EXPECT_EQ(FileContent(entry + "1"), QByteArray(1000, '1'));
    EXPECT_EQ(FileContent(entry + "2"), QByteArray(1000, '2'));
    // An entry can be held only while nobody else holds it, so success here shows that the failed
    // download has released it.
    EXPECT_TRUE(TQuonCacheEntry::TryHold(entry)) << "let go of before the failure was told";
}

// A cache that cannot be made or written, the disk full, fails with the error that says so, names the
// cache folder and keeps the file error first; the download let go of its entry by the time the
// failure is told.
TEST_F(SessionTest, CacheThatCannotBeWrittenTellsSo)
{
    TestHttpsServer server;
    server.Server().Get("/1/f.cab", [](const auto&, auto& rResponse) {
        // Ten times the limit of 100'000 bytes used below, so the write has to fail in the middle
        // of the file.
        rResponse.set_content(std::string(1'000'000, 'x'), "application/octet-stream");
    });
    server.Start();
    Trust(server.CaCertificatePath());
    const TJsonValue links = {{{"Url", server.Url("/1/f.cab").toStdString()}, {"Size", 1'000'000}}};
    const Ref<YQuonSession> session = TQuonSession::Create(qbSK, server.Url("/"), Client(), DirectConfig());
    const QTemporaryDir root;
    // An ordinary file standing where a folder would be needed. Nothing can be created below it,
    // whatever rights the user running the test has, which permission bits would not ensure.
    QFile blocker(root.filePath(QStringLiteral("súbor")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString blocked = blocker.fileName() + QStringLiteral("/cache");

    // The cause is checked by its start and end because the name of the cache entry lies between
    // them. "File too large" is the system's text for a write beyond the file size limit.
    const struct {
        const char* Name;
        QString CacheHome;
        // 0: none; else no file may grow beyond this many bytes, as on a disk that fills up.
        rlim_t FileSizeLimit;
        QString CauseStart;
        QString CauseEnd;
    } cases[] = {
        {"the disk fills up", root.filePath("cache"), 100'000,
            "EBodyFileError: Cannot write file \"" + root.filePath("cache") + "/zbernik/", ". File too large"},
        {"the cache cannot be made", blocked, 0,
            "EFileError: Cannot use the download cache \"" + blocked + "/zbernik/\". ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set before the download and before held() is called, since both have to find the folder
        // of this case.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(c.CacheHome));
        // True when an entry exists and somebody holds it. The test for an empty list comes first,
        // as the case without a usable cache has no entries[0].
        const auto held = [] {
            const QStringList entries = EntriesOf(TQuonDownloadCache::FolderPath());
            return !entries.isEmpty() && !TQuonCacheEntry::TryHold(TQuonDownloadCache::FolderPath() + entries[0]);
        };
        {
            // The surrounding block ends the limit before the checks and before the next case, so
            // that it affects nothing but the download.
            std::optional<TTestFileSizeLimit> limit;
            if (c.FileSizeLimit > 0) {
                ASSERT_TRUE(limit.emplace(c.FileSizeLimit).Applied());
            }
            Run([&] {
                // The progress callback is optional, so null is passed for it.
                return session->DownloadFiles(
                    TQuonFileLinkList::Create(links), false, nullptr, [this](const Ref<YQuonFileList>&) { Called(); },
                    [&](const Ref<YQuonFriendlyError>& anError) {
                        // Written out instead of using Failed(), because the hold has to be tested
                        // inside the callback. After Run an entry released too late would look the
                        // same as one released in time.
                        fError = anError;
                        EXPECT_FALSE(held());
                        Called();
                    });
            });
        }

        ASSERT_TRUE(fError);
        // Both cases give the same error to the user, distinct from the communication error of a
        // failed request; only the technical cause differs.
        EXPECT_EQ(fError->Identifier(), eiSaveFilesError);
        EXPECT_EQ(fError->Title(), "Chyba pri sťahovaní inštalačných súborov");
        EXPECT_EQ(fError->Solution(),
            "Stiahnuté inštalačné súbory nebolo možné zapísať do dočasného priečinka <font color=\"#0000A4\">"
                + c.CacheHome
                + "/zbernik</font>. Skontrolujte, či je na disku dostatok voľného miesta a či máte oprávnenie na "
                  "zápis do tohto priečinka.");
        // Items(0) below needs at least one detail.
        ASSERT_FALSE(fError->TechDetails()->IsEmpty());
        const QString cause = fError->TechDetails()->Items(0);
        EXPECT_TRUE(cause.startsWith(c.CauseStart)) << cause.toStdString();
        EXPECT_TRUE(cause.endsWith(c.CauseEnd)) << cause.toStdString();
    }
}

// Sizes beyond 32 bits make the total and the positions of the progress; the large file lies whole
// in the download cache, sparse.
TEST_F(SessionTest, ProgressCountsTotalsAboveFourGibibytes)
{
    TestHttpsServer server;
    // Answers either path with 10 bytes. The first file could not reach its announced size this
    // way, so it has to come from the cache.
    server.Server().Get(R"(/(\d)/f.cab)", [](const httplib::Request&, auto& rResponse) {
        rResponse.set_content(std::string(10, 'x'), "application/octet-stream");
    });
    server.Start();
    Trust(server.CaCertificatePath());
    // Above 2^32 = 4'294'967'296. Cut to 32 bits it would become 705'032'704, which the
    // comparisons below would reveal.
    constexpr qint64 kLarge = 5'000'000'000;
    const TJsonValue links = {{{"Url", server.Url("/1/f.cab").toStdString()}, {"Size", kLarge}},
        {{"Url", server.Url("/2/f.cab").toStdString()}, {"Size", 10}}};
    const Ref<YQuonSession> session = TQuonSession::Create(qbSK, server.Url("/"), Client(), DirectConfig());
    const Ref<YQuonFileLinkList> fileLinks = TQuonFileLinkList::Create(links);
    {
        // The entry is prepared for the same link list that is downloaded later, so the download
        // finds it. The block lets go of it again before the download has to hold it.
        const Ref<TQuonCacheEntry> entry = TQuonDownloadCache::HoldEntry(QString(), fileLinks);
        // Index 0 is the first link, the large file. Declared after the entry, it is closed before
        // the entry is released.
        QFile large(entry->CompleteFilePath(0));
        // Resizing sets the length without writing data, so the test does not need five gigabytes
        // of disk on file systems with sparse files.
        ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(kLarge));
    }

    ASSERT_TRUE(DownloadFiles(session, fileLinks)) << ErrorSummary().toStdString();
    ASSERT_FALSE(fProgress.isEmpty());
    // The total includes the cached file in each report, 5'000'000'010 bytes, although only 10 of
    // them are transferred.
    for (const TProgress& report : std::as_const(fProgress))
        EXPECT_EQ(report.Size, kLarge + 10);
    // Reaching the total shows that the bytes taken from the cache count in the position as well.
    EXPECT_EQ(fProgress.last().Position, kLarge + 10);
}

TEST_F(SessionTest, ArgumentsAreChecked)
{
    // No server is started here, as making a session sends nothing and the calls below have to
    // stop at their arguments.
    const Ref<YQuonSession> session = TQuonSession::Create(qbSK, "https://t/api", Client(), DirectConfig());
    const Ref<YQuonAuthorization> authorization = TQuonAuthorization::Create("jana", "heslo");
    // Each entry leaves out a required argument. For texts an empty string counts as missing, as
    // with the API address and the licence number; for objects it is null.
    const std::function<void()> calls[] = {
        [] { TQuonSession::Start(qbSK, nullptr, DirectProxy(), QString(), nullptr, nullptr); },
        [] { TQuonSession::Start(qbSK, Client(), nullptr, QString(), nullptr, nullptr); },
        [this] { TQuonSession::Create(qbSK, QString(), Client(), DirectConfig()); },
        [this] { TQuonSession::Create(qbSK, "https://t/api", nullptr, DirectConfig()); },
        [] { TQuonSession::Create(qbSK, "https://t/api", Client(), nullptr); },
        [&] { session->GetProducts(nullptr, nullptr, nullptr); },
        [&] { session->PrepareProductDownload(QString(), authorization, nullptr, nullptr); },
        [&] { session->PrepareProductDownload("DEMO-1", nullptr, nullptr, nullptr); },
        [&] { session->DownloadFiles(nullptr, false, nullptr, nullptr, nullptr); },
    };
    // The lambdas have no names, so the index identifies a failure: call 6, for example, is
    // PrepareProductDownload with an empty licence number.
    for (std::size_t index = 0; index < std::size(calls); ++index)
        EXPECT_TRUE(FailsAssertion(calls[index])) << "call " << index;
}
