// Downloads against a server whose answers to the file are drawn by a seeded random generator from a
// table of faulty ones. ZBERNIK_HOSTILE_SEEDS sets how many scenarios run (from ZBERNIK_HOSTILE_SEED,
// 1 by default); a failing scenario names its seed, which replays it alone.

#include "RawHttpServer.h"
#include "SessionTesting.h"
#include "TQuonAuthorization.h"
#include "TQuonFileLedger.h"
#include "TQuonFileLinkList.h"
#include "TQuonProduct.h"
#include "TWapiWebCall.h"
#include "TestFiles.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <mutex>
#include <random>

namespace {

const QString kFilePath = QStringLiteral("/files/data.bin");
const QByteArray kETag = "\"v1\"";

// Calls go to the loopback server of the test over plain HTTP, whatever host the address names: the
// scripted answers need no TLS, and the service's replies still name https links.
class TLoopbackCallFactory : public TVellObject, public virtual YWapiCallFactory
{
    VELL_CLASS(TLoopbackCallFactory)

public:
    static Ref<YWapiCallFactory> Create(int aPort) { return Adopt(new TLoopbackCallFactory(aPort)); }
    Ref<YWapiCall> CreateCall(const Ref<YWapiRequest>& aRequest) override
    {
        const Ref<YWapiRequest> request = CopyOf<YWapiRequest>(aRequest);
        QUrl url(request->Url());
        url.setScheme(QStringLiteral("http"));
        url.setHost(QStringLiteral("127.0.0.1"));
        url.setPort(fPort);
        request->SetUrl(url.toString());
        return TWapiWebCall::Create(request);
    }

protected:
    explicit TLoopbackCallFactory(int aPort)
        : fPort(aPort)
    { }

private:
    const int fPort;
};

// Bytes that differ from offset to offset; aSeed makes another version of the file.
QByteArray Pattern(qsizetype aSize, int aSeed)
{
    QByteArray bytes(aSize, Qt::Uninitialized);
    for (qsizetype i = 0; i < aSize; ++i)
        bytes[i] = char((i * 13 + i / 509 + aSeed) & 0xFF);
    return bytes;
}

QByteArray Number(qint64 aNumber)
{
    return QByteArray::number(aNumber);
}

QByteArray HeaderOf(const QByteArray& aRequest, const char* aName)
{
    const QRegularExpression header(QStringLiteral("\r\n%1: ([^\r]*)\r\n").arg(QLatin1String(aName)));
    return header.match(QString::fromLatin1(aRequest)).captured(1).toLatin1();
}

// The links of files at the paths given, each with its size unless -1.
TJsonValue LinksOf(const QList<std::pair<QString, qint64>>& aFiles)
{
    TJsonValue links = TJsonValue::array();
    for (const auto& [path, size] : aFiles) {
        TJsonValue link = TJsonValue::object();
        JsonAddString(link, QStringLiteral("Url"), QStringLiteral("https://brumo.test") + path);
        if (size >= 0)
            link[std::string("Size")] = size;
        links.push_back(link);
    }
    return links;
}

// The service's answer to PrepareProductDownload with aLinks.
QByteArray LinksAnswer(const TJsonValue& aLinks)
{
    TJsonValue reply = TJsonValue::object();
    reply[std::string("DownloadFiles")] = aLinks;
    JsonAddString(reply, QStringLiteral("InstallationStartFileName"),
        TQuonFileLinkList::Create(aLinks)->Items(0)->FileName());
    const QByteArray body = QByteArray::fromStdString(reply.dump());
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + Number(body.size()) + "\r\n\r\n"
        + body;
}

// One scenario: the file, its link, and whether the server's faults end (a few faulty answers, then
// the right ones) or go on for ever without carrying the file past a fixed point.
struct TScenario {
    quint64 Seed = 0;
    bool Recovers = false;
    bool LinkHasSize = false;
    QByteArray File;
    // Recovering: how many faulty answers come before the right ones. Failing: the point the file is
    // never carried past.
    int Faults = 0;
    qsizetype FixedPoint = 0;
};

// The server of a scenario. Every answer to the file is drawn from the table of faults while there
// are faults to give; the right answer is a whole 200, or a 206 from the range asked for where its
// If-Range matches.
class THostileServer
{
public:
    THostileServer(const TScenario& aScenario, const QString& aCacheFolder)
        : fScenario(aScenario)
        , fCacheFolder(aCacheFolder)
        , fRandom(aScenario.Seed)
    { }

    QByteArray Answer(const QByteArray& aRequest)
    {
        const std::lock_guard lock(fMutex);
        NoteLargestCachedFile();
        if (aRequest.startsWith("POST "))
            return LinksReply();
        if (aRequest.contains("?hop "))
            return Redirect();
        ++fFileTries;
        const QByteArray range = HeaderOf(aRequest, "Range");
        const qsizetype offset = range.startsWith("bytes=") ? range.mid(6, range.size() - 7).toLongLong() : 0;
        const bool continues = offset > 0 && HeaderOf(aRequest, "If-Range") == kETag;
        if (fScenario.Recovers
            && (fFaultsGiven >= fScenario.Faults || std::bernoulli_distribution(0.4)(fRandom)))
            return Right(continues ? offset : 0);
        ++fFaultsGiven;
        return Fault(offset);
    }

    qint64 LargestCachedFile() const
    {
        const std::lock_guard lock(fMutex);
        return fLargestCachedFile;
    }
    int FileTries() const
    {
        const std::lock_guard lock(fMutex);
        return fFileTries;
    }
    QStringList FaultsGiven() const
    {
        const std::lock_guard lock(fMutex);
        return fFaultNames;
    }

private:
    qsizetype Size() const { return fScenario.File.size(); }
    // Where a body that begins at aStart may end: the file's end, or the fixed point where faults
    // never carry the file past.
    qsizetype EndFrom(qsizetype aStart) const
    {
        return fScenario.Recovers ? Size() : std::max(aStart, fScenario.FixedPoint);
    }
    qsizetype CutBetween(qsizetype aStart, qsizetype anEnd)
    {
        return anEnd <= aStart ? aStart : std::uniform_int_distribution<qsizetype>(aStart, anEnd - 1)(fRandom);
    }

    QByteArray Whole(qsizetype aCut, const QByteArray& aHead = "Content-Length: ") const
    {
        return "HTTP/1.1 200 OK\r\nETag: " + kETag + "\r\n" + aHead + (aHead.endsWith(": ") ? Number(Size()) + "\r\n" : "")
            + "\r\n" + fScenario.File.left(aCut);
    }
    QByteArray Part(qsizetype aFirst, qsizetype aCut, const QByteArray& aTotal = {}, const QByteArray& anETag = kETag,
        bool aLength = true) const
    {
        const QByteArray head = "HTTP/1.1 206 Partial Content\r\n" + (anETag.isEmpty() ? "" : "ETag: " + anETag + "\r\n")
            + "Content-Range: bytes " + Number(aFirst) + '-' + Number(Size() - 1) + '/'
            + (aTotal.isEmpty() ? Number(Size()) : aTotal) + "\r\n"
            + (aLength ? "Content-Length: " + Number(Size() - aFirst) + "\r\n" : "") + "\r\n";
        return head + fScenario.File.mid(aFirst, std::max(qsizetype(0), aCut - aFirst));
    }
    // The right answer to a request from anOffset.
    QByteArray Right(qsizetype anOffset) const
    {
        if (anOffset >= Size())
            return "HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */" + Number(Size())
                + "\r\nContent-Length: 0\r\n\r\n";
        return anOffset > 0 ? Part(anOffset, Size()) : Whole(Size());
    }
    // A chunked answer of aBody in one chunk, cut after aCut bytes of it; whole with the last chunk
    // when aCut is -1.
    QByteArray Chunked(const QByteArray& aBody, qsizetype aCut = -1) const
    {
        return "HTTP/1.1 200 OK\r\nETag: " + kETag + "\r\nTransfer-Encoding: chunked\r\n\r\n"
            + QByteArray::number(aBody.size(), 16) + "\r\n"
            + (aCut < 0 ? aBody + "\r\n0\r\n\r\n" : aBody.left(aCut));
    }
    QByteArray Redirect() const
    {
        return "HTTP/1.1 302 Found\r\nLocation: " + kFilePath.toLatin1() + "?hop\r\nContent-Length: 0\r\n\r\n";
    }
    QByteArray LinksReply() const { return LinksAnswer(Links()); }

public:
    // The scenario's one link.
    TJsonValue Links() const { return LinksOf({{kFilePath, fScenario.LinkHasSize ? Size() : -1}}); }

private:

    // A faulty answer to a request from anOffset, drawn from those that fit the scenario.
    QByteArray Fault(qsizetype anOffset)
    {
        const bool sized = fScenario.LinkHasSize;
        const bool recovers = fScenario.Recovers;
        const qsizetype start = anOffset > 0 ? anOffset : 0;
        const qsizetype end = EndFrom(start);
        struct TFault {
            const char* Name;
            // Whether the scenario may meet it: one that ends a download for good stays out of those
            // that must recover; one whose lie no size can show stays out where the link has none.
            bool Fits;
            std::function<QByteArray()> Answer;
        };
        const std::vector<TFault> faults = {
            {"503", true, [] { return QByteArray("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 4\r\n\r\nbusy"); }},
            {"503 with Retry-After", true,
                [] { return QByteArray("HTTP/1.1 503 Service Unavailable\r\nRetry-After: 0\r\nContent-Length: 0\r\n\r\n"); }},
            {"500 with a page", true,
                [] { return QByteArray("HTTP/1.1 500 Oops\r\nContent-Type: text/html\r\nContent-Length: 13\r\n\r\n<p>Oops!</p>\n"); }},
            {"403", !recovers || fRefusals == 0, [this] {
                 ++fRefusals;
                 return QByteArray("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
             }},
            {"404", !recovers || fRefusals == 0, [this] {
                 ++fRefusals;
                 return QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
             }},
            {"416", true, [] { return QByteArray("HTTP/1.1 416 Range Not Satisfiable\r\nContent-Length: 0\r\n\r\n"); }},
            {"206 with a wrong start", true,
                [&] { return Part(start + 1 < Size() ? start + 1 : 0, end); }},
            // Another version from the first byte on is another file, as far as a client can tell.
            {"206 of another version", start > 0, [&] {
                 QByteArray answer = Part(start, end, {}, "\"v2\"");
                 return answer.left(answer.size() - (end - start)) + Pattern(Size(), 7).mid(start, end - start);
             }},
            {"206 without validator", true, [&] { return Part(start, CutBetween(start, end), {}, {}); }},
            {"206 of total *", true, [&] { return Part(start, recovers ? Size() : end, "*"); }},
            {"206 of a wrong total", sized || !recovers, [&] { return Part(start, end, Number(Size() + 100)); }},
            {"200 cut, with a length", true, [&] { return Whole(CutBetween(0, EndFrom(0))); }},
            {"200 cut, chunked", true, [&] { return Chunked(fScenario.File, CutBetween(0, EndFrom(0))); }},
            {"200 cut, close-delimited", sized, [&] { return Whole(CutBetween(0, EndFrom(0)), "Connection: close\r\n"); }},
            {"200 cut, content-encoded", true,
                [&] { return Whole(CutBetween(0, EndFrom(0)), "Content-Encoding: gzip\r\nContent-Length: "); }},
            {"206 cut, with a length", true, [&] { return Part(start, CutBetween(start, end)); }},
            {"206 cut, close-delimited", true, [&] { return Part(start, CutBetween(start, end), {}, kETag, false); }},
            {"200 longer, with a length", sized || !recovers, [&] {
                 return "HTTP/1.1 200 OK\r\nETag: " + kETag + "\r\nContent-Length: " + Number(Size() + 500) + "\r\n\r\n"
                     + (recovers ? fScenario.File + QByteArray(500, 'x') : fScenario.File.left(EndFrom(0)));
             }},
            {"200 longer, chunked", sized, [&] {
                 return Chunked(fScenario.File + QByteArray(500, 'x'), recovers ? -1 : EndFrom(0));
             }},
            {"reset before the head", true, [] { return QByteArray(); }},
            {"reset after the head", true,
                [&] { return "HTTP/1.1 200 OK\r\nETag: " + kETag + "\r\nContent-Length: " + Number(Size()) + "\r\n\r\n"; }},
            {"redirect loop", !recovers, [this] { return Redirect(); }},
        };
        std::vector<const TFault*> fitting;
        for (const TFault& fault : faults)
            if (fault.Fits)
                fitting.push_back(&fault);
        const TFault& fault = *fitting[std::uniform_int_distribution<std::size_t>(0, fitting.size() - 1)(fRandom)];
        fFaultNames += QString::fromLatin1(fault.Name);
        return fault.Answer();
    }

    void NoteLargestCachedFile()
    {
        QDirIterator files(fCacheFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QFileInfo file(files.next());
            if (!file.fileName().endsWith(QStringLiteral(".validator")))
                fLargestCachedFile = std::max(fLargestCachedFile, file.size());
        }
    }

    const TScenario fScenario;
    const QString fCacheFolder;
    mutable std::mutex fMutex;
    std::mt19937_64 fRandom;
    int fFaultsGiven = 0;
    int fRefusals = 0;
    int fFileTries = 0;
    qint64 fLargestCachedFile = 0;
    QStringList fFaultNames;
};

TScenario ScenarioOf(quint64 aSeed)
{
    std::mt19937_64 random(aSeed);
    TScenario scenario;
    scenario.Seed = aSeed;
    scenario.Recovers = std::bernoulli_distribution(0.5)(random);
    scenario.LinkHasSize = std::bernoulli_distribution(0.5)(random);
    const qsizetype size = std::uniform_int_distribution<qsizetype>(1000, 300000)(random);
    scenario.File = Pattern(size, int(aSeed % 251));
    scenario.Faults = std::uniform_int_distribution<int>(1, TQuonFileLedger::kPausesMax)(random);
    scenario.FixedPoint = std::uniform_int_distribution<qsizetype>(0, size - 1)(random);
    return scenario;
}

quint64 EnvironmentNumber(const char* aName, quint64 aDefault)
{
    bool valid = false;
    const quint64 value = qEnvironmentVariable(aName).toULongLong(&valid);
    return valid ? value : aDefault;
}

// The most tries a failing file may take: a try without progress is followed by a pause, a refused
// one by a renewal that only progress earns, and progress counts in steps of a sixteenth of the
// file or kProgressMin.
int TriesBound(qint64 aSize)
{
    return (TQuonFileLedger::kPausesMax + 2) * int(17 + aSize / TQuonFileLedger::kProgressMin);
}

} // namespace

class HostileServerTest : public SessionTest
{
protected:
    struct TEndings {
        QList<Ref<YQuonFileList>> Done;
        QList<Ref<YQuonFriendlyError>> Failed;
    };

    // Downloads the files of aLinks, which the server at aPort serves, as a product whose links can
    // be renewed; fails the test when the download has not ended after a minute.
    TEndings Download(int aPort, const TJsonValue& aLinks)
    {
        const Ref<YQuonSession> session = TQuonSession::Create(qbSK, QStringLiteral("https://brumo.test/api/abcdefgh"),
            Client(), DirectConfig(), TLoopbackCallFactory::Create(aPort), {1, 1, 1, 1, 1, 1});
        const Ref<YQuonProduct> product = TQuonProduct::Create(QStringLiteral("Hostile"),
            TVellVersion::Create(1, 0, 0, 0), {}, QStringLiteral("H-1"), QDate(2030, 1, 1), true);
        TEndings endings;
        bool ended = false;
        const Ref<YQuonTask> task = session->DownloadFiles(TQuonFileLinkList::Create(aLinks),
            {product, TQuonAuthorization::Create("demo", "demo")}, false, [](auto&&...) {}, nullptr,
            [&](const Ref<YQuonFileList>& aFiles) { endings.Done += aFiles; },
            [&](const Ref<YQuonFriendlyError>& anError) { endings.Failed += anError; });
        task->WhenEnded([&] { ended = true; });
        if (!RunLoopUntil([&] { return ended; }, 60000)) {
            ADD_FAILURE() << "The download goes on and on";
            task->Cancel();
            RunLoopUntil([&] { return ended; }, 60000);
        }
        return endings;
    }

    // Downloads the file of aScenario from its server; checks what every scenario must keep.
    void Check(const TScenario& aScenario)
    {
        const TTestCacheHome cache;
        THostileServer hostile(aScenario, cache.Path());
        const RawHttpServer server([&](const QByteArray& aRequest, int) { return hostile.Answer(aRequest); });

        const TEndings endings = Download(server.Port(), hostile.Links());

        const std::string faults = hostile.FaultsGiven().join(", ").toStdString();
        ASSERT_EQ(endings.Done.size() + endings.Failed.size(), 1) << "one ending; faults: " << faults;
        EXPECT_LE(hostile.LargestCachedFile(), aScenario.File.size()) << faults;
        if (!endings.Done.isEmpty()) {
            ASSERT_EQ(endings.Done[0]->Count(), 1);
            EXPECT_TRUE(FileContent(endings.Done[0]->Items(0)->Path()) == aScenario.File)
                << "handed on whole or not at all; faults: " << faults;
            EXPECT_TRUE(aScenario.Recovers || aScenario.FixedPoint >= aScenario.File.size()) << faults;
        } else {
            EXPECT_TRUE(endings.Failed[0]) << faults;
            EXPECT_FALSE(aScenario.Recovers) << "the download must recover; faults: " << faults;
            EXPECT_LE(hostile.FileTries(), TriesBound(aScenario.File.size())) << faults;
        }
    }
};

// Whatever the server answers: one ending, no file in the cache larger than its size, nothing handed
// on unless whole; a few faults are overcome, endless ones end the download with its error.
TEST_F(HostileServerTest, EveryDownloadEndsAndEndsTrue)
{
    const quint64 first = EnvironmentNumber("ZBERNIK_HOSTILE_SEED", 1);
    const quint64 count = EnvironmentNumber("ZBERNIK_HOSTILE_SEEDS", 250);
    for (quint64 seed = first; seed < first + count && !HasFatalFailure(); ++seed) {
        const TScenario scenario = ScenarioOf(seed);
        SCOPED_TRACE(QStringLiteral("ZBERNIK_HOSTILE_SEED=%1 ZBERNIK_HOSTILE_SEEDS=1 (%2, link %3 size, %4 bytes)")
                         .arg(seed)
                         .arg(scenario.Recovers ? QStringLiteral("recovering") : QStringLiteral("failing"))
                         .arg(scenario.LinkHasSize ? QStringLiteral("with") : QStringLiteral("without"))
                         .arg(scenario.File.size())
                         .toStdString());
        Check(scenario);
    }
}

// Links are renewed only after the file went further, and a renewed list must hold every file that is
// still to come: the download ends failed, with its error, in both.
TEST_F(HostileServerTest, RenewalsEndAndMustNameEveryFile)
{
    const QByteArray file = Pattern(1200000, 1);
    const QByteArray refused = "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n";
    const QByteArray whole = "HTTP/1.1 200 OK\r\nETag: " + kETag + "\r\nContent-Length: 1200000\r\n\r\n";
    const struct {
        const char* Name;
        TJsonValue Links;
        TJsonValue RenewedLinks;
        // The answer to the aNumber-th request of a file, and whether it asked for a range.
        std::function<QByteArray(const QByteArray& aRequest, int aNumber, bool aRanged)> Answer;
        int Renewals;
        const char* Detail;
    } cases[] = {
        // Each cycle begins the file again and brings the same first bytes, which are no progress.
        {"the same bytes before each refusal", LinksOf({{kFilePath, file.size()}}), LinksOf({{kFilePath, file.size()}}),
            [&](const QByteArray&, int aNumber, bool aRanged) {
                if (aRanged)
                    return QByteArray("HTTP/1.1 416 Range Not Satisfiable\r\nContent-Length: 0\r\n\r\n");
                return aNumber % 3 == 1 ? whole + file.left(100000) : refused;
            },
            1, "protokolu HTTP"},
        {"a renewed list without a later file",
            LinksOf({{QStringLiteral("/files/a.bin"), file.size()}, {QStringLiteral("/files/b.bin"), file.size()}}),
            LinksOf({{QStringLiteral("/files/a.bin"), file.size()}}),
            [&](const QByteArray& aRequest, int aNumber, bool) {
                return aRequest.startsWith("GET /files/a.bin") && aNumber == 1 ? refused : whole + file;
            },
            1, "no link of file \"b.bin\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::mutex mutex;
        int renewals = 0;
        int fileRequests = 0;
        const RawHttpServer server([&](const QByteArray& aRequest, int) {
            const std::lock_guard lock(mutex);
            if (aRequest.startsWith("POST ")) {
                ++renewals;
                return LinksAnswer(c.RenewedLinks);
            }
            return c.Answer(aRequest, ++fileRequests, aRequest.contains("\r\nRange: "));
        });

        const TEndings endings = Download(server.Port(), c.Links);

        EXPECT_TRUE(endings.Done.isEmpty());
        ASSERT_EQ(endings.Failed.size(), 1);
        EXPECT_EQ(renewals, c.Renewals);
        EXPECT_TRUE(endings.Failed[0]->Info().contains(QString::fromUtf8(c.Detail)))
            << endings.Failed[0]->Info().toStdString();
    }
}
