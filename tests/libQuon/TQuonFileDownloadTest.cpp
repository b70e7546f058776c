#include "RawHttpServer.h"
#include "SessionTesting.h"
#include "TQuonCacheEntry.h"
#include "TQuonFileDownload.h"
#include "TQuonFileLink.h"
#include "TQuonTask.h"
#include "TQuonTryAnswer.h"
#include "TestFiles.h"
#include "TestLogCapture.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Bytes that differ from offset to offset; aSeed makes another version of the file.
QByteArray Pattern(int aSize, int aSeed = 0)
{
    QByteArray bytes(aSize, Qt::Uninitialized);
    for (int i = 0; i < aSize; ++i)
        bytes[i] = char((i * 7 + i / 251 + aSeed) & 0xFF);
    return bytes;
}

const QByteArray kFile = Pattern(1200);
const QByteArray kOtherFile = Pattern(1200, 99);

QByteArray Whole(const QByteArray& anETag = "\"a\"")
{
    return "HTTP/1.1 200 OK\r\nETag: " + anETag + "\r\nContent-Length: 1200\r\n\r\n" + kFile;
}

// The first aSent bytes of the whole file's answer, whose connection then closes.
QByteArray WholeCut(int aSent, const QByteArray& aHead = "ETag: \"a\"\r\nContent-Length: 1200\r\n")
{
    return "HTTP/1.1 200 OK\r\n" + aHead + "\r\n" + kFile.left(aSent);
}

// A partial answer with the bytes aFirst to aLast of aContent, whose total is aTotal.
QByteArray Part(int aFirst, int aLast, int aTotal, const QByteArray& anETag = "\"a\"",
    const QByteArray& aContent = kFile)
{
    return "HTTP/1.1 206 Partial Content\r\nETag: " + anETag + "\r\nContent-Range: bytes " + QByteArray::number(aFirst)
        + '-' + QByteArray::number(aLast) + '/' + QByteArray::number(aTotal)
        + "\r\nContent-Length: " + QByteArray::number(aLast - aFirst + 1) + "\r\n\r\n"
        + aContent.mid(aFirst, aLast - aFirst + 1);
}

// The link of the file at anUrl; aSize -1: the service tells no size.
Ref<YQuonFileLink> Link(const QString& anUrl, qint64 aSize)
{
    TJsonValue link = TJsonValue::object();
    JsonAddString(link, QStringLiteral("Url"), anUrl);
    if (aSize >= 0)
        link[std::string("Size")] = aSize;
    return TQuonFileLink::Create(link);
}

// The Range header of a request's head, empty without one.
QByteArray RangeOf(const QByteArray& aRequest)
{
    static const QRegularExpression range(QStringLiteral("\r\nRange: ([^\r]*)\r\n"));
    return range.match(QString::fromLatin1(aRequest)).captured(1).toLatin1();
}

// The pauses that the download announced in its log, in milliseconds.
QList<int> PausesLogged(const QStringList& aLines)
{
    static const QRegularExpression pause(QStringLiteral("try again in (\\d+) ms"));
    QList<int> pauses;
    for (const QString& line : aLines)
        if (const QRegularExpressionMatch match = pause.match(line); match.hasMatch())
            pauses += match.captured(1).toInt();
    return pauses;
}

// A server that answers every request with the head of a file and then one byte of it every 50 ms.
class TTrickleServer
{
public:
    TTrickleServer()
        : fListener(ListenOnLoopback(8, fPort))
        , fThread([this] { Serve(); })
    { }
    ~TTrickleServer()
    {
        fStopping = true;
        fThread.join();
        close(fListener);
    }
    QString Url(const QString& aPath) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(fPort).arg(aPath); }

private:
    void Serve()
    {
        while (!fStopping) {
            pollfd listener{fListener, POLLIN, 0};
            if (poll(&listener, 1, 50) <= 0)
                continue;
            const int connection = accept(fListener, nullptr, nullptr);
            if (connection < 0)
                continue;
            QByteArray request;
            char buffer[1024];
            while (!request.contains("\r\n\r\n")) {
                const ssize_t received = recv(connection, buffer, sizeof buffer, 0);
                if (received <= 0)
                    break;
                request.append(buffer, received);
            }
            const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 1200\r\n\r\n";
            bool open = send(connection, head.constData(), size_t(head.size()), MSG_NOSIGNAL) > 0;
            for (int sent = 0; open && sent < 1200 && !fStopping; ++sent) {
                pollfd peer{connection, POLLIN, 0};
                // The client has gone when its side reads as closed.
                if (poll(&peer, 1, 50) > 0) {
                    char byte;
                    open = recv(connection, &byte, 1, MSG_DONTWAIT) > 0;
                }
                open = open && send(connection, "x", 1, MSG_NOSIGNAL) == 1;
            }
            close(connection);
        }
    }

    int fPort = 0;
    const int fListener;
    std::atomic<bool> fStopping{false};
    std::thread fThread;
};

} // namespace

// One file's download into a cache entry of the test's own, against a server of scripted answers.
class FileDownloadTest : public SessionTest
{
protected:
    FileDownloadTest()
    {
        fContext.Config = DirectConfig();
        fContext.Task = fTask;
        fContext.OnProgress = [](qint64, qint64, bool&) {};
        fContext.OnRetrying = [this](int aTry, TQuonRetryReason aReason) {
            fReasons += aReason;
            fRetries += aTry;
            if (fCancelAtPause)
                fTask->Cancel();
        };
        fContext.PausesMs = {1, 2, 3, 4, 5, 6};
    }

    // Answers the n-th request with the n-th of anAnswers; a request beyond them gets no answer.
    void Serve(const QList<QByteArray>& anAnswers)
    {
        fServer.emplace([this, anAnswers](const QByteArray& aRequest, int aNumber) {
            const std::lock_guard lock(fRequestsMutex);
            fRequests += aRequest;
            return aNumber <= anAnswers.size() ? anAnswers[aNumber - 1] : QByteArray();
        });
    }
    void Serve(const RawHttpServer::TScript& aScript) { fServer.emplace(aScript); }

    // Downloads the file of aLink; a download that has not ended after 30 s is canceled and fails the
    // test. The ending's error is kept in fError.
    TQuonEnding::TKind Download(const Ref<YQuonFileLink>& aLink)
    {
        fDownload.emplace(fContext, fEntry, 0, aLink);
        std::future<TQuonEnding> ending = std::async(std::launch::async, [&] { return fDownload->Run(); });
        if (ending.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            ADD_FAILURE() << "The download goes on and on";
            fTask->Cancel();
        }
        const TQuonEnding result = ending.get();
        fError = result.Error();
        return result.Kind();
    }

    QList<QByteArray> Ranges()
    {
        const std::lock_guard lock(fRequestsMutex);
        QList<QByteArray> ranges;
        for (const QByteArray& request : std::as_const(fRequests))
            ranges += RangeOf(request);
        return ranges;
    }

    QTemporaryDir fFolder;
    const Ref<TQuonCacheEntry> fEntry = TQuonCacheEntry::TryHold(fFolder.filePath(QStringLiteral("entry")));
    const Ref<YQuonInternalTask> fTask = TQuonTask::Create(QStringLiteral("DownloadFiles"));
    TQuonFileDownload::TContext fContext;
    std::optional<TQuonFileDownload> fDownload;
    std::optional<RawHttpServer> fServer;
    std::mutex fRequestsMutex;
    QList<QByteArray> fRequests;
    QList<int> fRetries;
    QList<TQuonRetryReason> fReasons;
    Ref<YQuonFriendlyError> fError;
    bool fCancelAtPause = false;
};

// An answer that ends before the file is whole is a broken try, whatever the way it ended: the file
// goes on from its end, or begins again when what came is not part of it, and is complete only whole.
TEST_F(FileDownloadTest, AnswerThatEndsEarlyNeverCompletesTheFile)
{
    const struct {
        const char* Name;
        // -1: the link has no size.
        qint64 LinkSize;
        QList<QByteArray> Answers;
        QList<QByteArray> Ranges;
        QByteArray File;
    } cases[] = {
        {"chunked, cut at half", 1200,
            {"HTTP/1.1 200 OK\r\nETag: \"a\"\r\nTransfer-Encoding: chunked\r\n\r\n258\r\n" + kFile.left(600) + "\r\n",
                Part(600, 1199, 1200)},
            {"", "bytes=600-"}, kFile},
        {"close-delimited, cut short", 1200, {WholeCut(600, "ETag: \"a\"\r\n"), Part(600, 1199, 1200)},
            {"", "bytes=600-"}, kFile},
        {"content-encoded, cut short", 1200,
            {WholeCut(600, "ETag: \"a\"\r\nContent-Encoding: gzip\r\nContent-Length: 1200\r\n"), Part(600, 1199, 1200)},
            {"", "bytes=600-"}, kFile},
        {"partial answer ending before its total", 1200, {WholeCut(300), Part(300, 599, 1200), Part(600, 1199, 1200)},
            {"", "bytes=300-", "bytes=600-"}, kFile},
        // Not taken: the bytes received before stay.
        {"partial answer of another total", 1200, {WholeCut(300), Part(300, 1199, 2000, "\"a\"", kOtherFile), Whole()},
            {"", "bytes=300-", "bytes=300-"}, kFile},
        {"partial answer of another version", 1200, {WholeCut(300), Part(300, 1199, 1200, "\"b\"", kOtherFile), Whole()},
            {"", "bytes=300-", ""}, kFile},
        {"empty answer", 1200, {"HTTP/1.1 200 OK\r\nETag: \"a\"\r\nContent-Length: 0\r\n\r\n", Whole()}, {"", ""}, kFile},
        {"no link size: the length decides", -1, {WholeCut(600), Part(600, 1199, 1200)}, {"", "bytes=600-"}, kFile},
        {"no link size: the range's total decides", -1, {WholeCut(300), Part(300, 599, 1200), Part(600, 1199, 1200)},
            {"", "bytes=300-", "bytes=600-"}, kFile},
        {"no size at all: taken as it came", -1, {WholeCut(600, "ETag: \"a\"\r\n")}, {""}, kFile.left(600)},
        {"partial answer without validator", 1200, {WholeCut(300), Part(300, 1199, 1200, "", kOtherFile), Whole()},
            {"", "bytes=300-", ""}, kFile},
        {"no answer, also on a new connection", 1200, {"", "", Whole()}, {"", "", ""}, kFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fRequests.clear();
        fEntry->Discard();
        Serve(c.Answers);

        EXPECT_EQ(Download(Link(fServer->Url(QStringLiteral("/setup.exe")), c.LinkSize)), TQuonEnding::ekDone);

        EXPECT_EQ(Ranges(), c.Ranges);
        EXPECT_TRUE(FileContent(fDownload->Path()) == c.File) << FileContent(fDownload->Path()).size();
    }
}

// Tries that bring no byte beyond the furthest one so far end the download after the pauses, each
// longer than the one before: an error page's body, a redirect's body, or a file that begins again
// each time and breaks at the same place are no progress.
TEST_F(FileDownloadTest, TriesWithoutNewBytesEndAfterGrowingPauses)
{
    const QByteArray busy = "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/html\r\nContent-Length: 22\r\n\r\n"
                            "<html>Try later</html>";
    const struct {
        const char* Name;
        RawHttpServer::TScript Script;
        int Requests;
    } cases[] = {
        {"503 with a body", [&](const QByteArray&, int) { return busy; }, 7},
        {"redirect hop with a body",
            [&](const QByteArray& aRequest, int) {
                return aRequest.startsWith("GET /setup.exe ")
                    ? QByteArray("HTTP/1.1 302 Found\r\nLocation: /mirror/setup.exe\r\nContent-Length: 17\r\n\r\n"
                                 "<a>elsewhere</a>\n")
                    : busy;
            },
            14},
        {"breaks at the same place, no validator", [](const QByteArray&, int) { return WholeCut(600, "Content-Length: 1200\r\n"); },
            8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fRetries.clear();
        fEntry->Discard();
        Serve(c.Script);
        TTestLogCapture quon(QuonLog(), llWarning);

        EXPECT_EQ(Download(Link(fServer->Url(QStringLiteral("/setup.exe")), 1200)), TQuonEnding::ekFailed);

        EXPECT_EQ(fServer->RequestCount(), c.Requests);
        EXPECT_EQ(fRetries, (QList<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(PausesLogged(quon.Lines()), (QList<int>{1, 2, 3, 4, 5, 6}));
        ASSERT_TRUE(fError);
        EXPECT_EQ(fError->Identifier(), eiCommunicationError);
    }
}

// A redirect that leads back to itself ends the download at the redirect limit, without a try again.
TEST_F(FileDownloadTest, RedirectToItselfEndsTheDownload)
{
    Serve([](const QByteArray&, int) {
        return QByteArray("HTTP/1.1 302 Found\r\nLocation: /setup.exe\r\nContent-Length: 0\r\n\r\n");
    });

    EXPECT_EQ(Download(Link(fServer->Url(QStringLiteral("/setup.exe")), 1200)), TQuonEnding::ekFailed);

    EXPECT_EQ(fServer->RequestCount(), 11) << "the first request and ten redirects";
    EXPECT_TRUE(fRetries.isEmpty());
    ASSERT_TRUE(fError);
    EXPECT_EQ(fError->Identifier(), eiCommunicationError);
    EXPECT_FALSE(QFileInfo::exists(fDownload->Path()));
}

// A try that brought new bytes is followed by the next one at once, without a pause.
TEST_F(FileDownloadTest, TryThatBroughtBytesGoesOnAtOnce)
{
    Serve({WholeCut(300), "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n", Part(300, 599, 1200),
        Part(600, 1199, 1200)});

    EXPECT_EQ(Download(Link(fServer->Url(QStringLiteral("/setup.exe")), 1200)), TQuonEnding::ekDone);

    EXPECT_EQ(fRetries, QList<int>{1}) << "only the try that brought nothing pauses";
    EXPECT_TRUE(FileContent(fDownload->Path()) == kFile);
}

// The pause before the next try is at least what the server asked for with Retry-After.
TEST_F(FileDownloadTest, RetryAfterIsHonoured)
{
    Serve([](const QByteArray&, int) {
        return QByteArray("HTTP/1.1 503 Service Unavailable\r\nRetry-After: 2\r\nContent-Length: 0\r\n\r\n");
    });
    fCancelAtPause = true;
    TTestLogCapture quon(QuonLog(), llWarning);

    EXPECT_EQ(Download(Link(fServer->Url(QStringLiteral("/setup.exe")), 1200)), TQuonEnding::ekCanceled);

    EXPECT_EQ(PausesLogged(quon.Lines()), QList<int>{2000});
}

// Servers that lie about the file's size or cut every answer: the download ends failed with the error
// that tells why, within its bounded tries, the partial file never passes the link's size, and a cut
// file is never complete.
TEST_F(FileDownloadTest, LyingServersEndTheDownloadWithItsError)
{
    const qint64 size = 1200000;
    const QByteArray content = Pattern(1300000);
    const auto whole = [&](qint64 aLength, qint64 aCut) {
        return "HTTP/1.1 200 OK\r\nETag: \"a\"\r\nContent-Length: " + QByteArray::number(aLength) + "\r\n\r\n"
            + content.left(aCut);
    };
    // A range of anEnd - aFirst bytes at most, of an unknown total, cut after aCut bytes.
    const auto part = [&](qint64 aFirst, qint64 anEnd, qint64 aCut, bool aLength) {
        return "HTTP/1.1 206 Partial Content\r\nETag: \"a\"\r\nContent-Range: bytes " + QByteArray::number(aFirst) + '-'
            + QByteArray::number(anEnd - 1) + "/*\r\n"
            + (aLength ? "Content-Length: " + QByteArray::number(anEnd - aFirst) + "\r\n" : QByteArray()) + "\r\n"
            + content.mid(aFirst, aCut);
    };
    // The first byte a request asks for: "bytes=N-".
    const auto offsetOf = [](const QByteArray& aRequest) {
        return RangeOf(aRequest).mid(6).replace('-', "").toLongLong();
    };
    const struct {
        const char* Name;
        qint64 LinkSize;
        RawHttpServer::TScript Script;
        TQuonRetryReason Reason;
        const char* Solution;
    } cases[] = {
        {"every answer whole, of another size", size, [&](const QByteArray&, int) { return whole(1300000, 1300000); },
            rrWrongSize, "inej veľkosti"},
        {"ranges that go on past the size", size,
            [&](const QByteArray& aRequest, int) {
                const qint64 offset = offsetOf(aRequest);
                return offset == 0 ? whole(size, 100000) : part(offset, offset + 100000, 50000, true);
            },
            rrConnectionBroke, "Nepodarilo sa stiahnuť celý súbor"},
        {"no size from the link, ranges cut without a length", -1,
            [&](const QByteArray& aRequest, int) {
                const qint64 offset = offsetOf(aRequest);
                return offset == 0 ? whole(size, 100000) : part(offset, size, 50000, false);
            },
            rrConnectionBroke, "Nepodarilo sa stiahnuť celý súbor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fRetries.clear();
        fReasons.clear();
        fEntry->Discard();
        qint64 largest = 0;
        Serve([&](const QByteArray& aRequest, int aNumber) {
            largest = std::max(largest, QFileInfo(fEntry->PartialFilePath(0)).size());
            return c.Script(aRequest, aNumber);
        });

        EXPECT_EQ(Download(Link(fServer->Url(QStringLiteral("/data.bin")), c.LinkSize)), TQuonEnding::ekFailed);

        ASSERT_TRUE(fError);
        EXPECT_TRUE(fError->Solution().contains(QString::fromUtf8(c.Solution))) << fError->Solution().toStdString();
        EXPECT_EQ(fRetries, (QList<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(fReasons, QList<TQuonRetryReason>(6, c.Reason));
        EXPECT_LE(fServer->RequestCount(), 8);
        EXPECT_LE(std::max(largest, QFileInfo(fEntry->PartialFilePath(0)).size()), size);
        EXPECT_FALSE(QFileInfo::exists(fDownload->Path()));
    }
}

// A link refused after tries that began the file again, each bringing the same bytes: the bytes
// received before are no progress, so the link is renewed once and the download then ends.
TEST_F(FileDownloadTest, RenewalIsEarnedOnlyByBytesNeverReceivedBefore)
{
    Serve([](const QByteArray& aRequest, int) {
        if (!RangeOf(aRequest).isEmpty())
            return QByteArray("HTTP/1.1 416 Range Not Satisfiable\r\nContent-Length: 0\r\n\r\n");
        static int plain = 0;
        return ++plain % 2 ? WholeCut(600) : QByteArray("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
    });
    fContext.Renewable = true;
    const Ref<YQuonFileLink> link = Link(fServer->Url(QStringLiteral("/setup.exe")), 1200);

    EXPECT_EQ(Download(link), TQuonEnding::ekRefused) << "the first bytes earned a renewal";
    std::future<TQuonEnding::TKind> again = std::async(std::launch::async, [&] {
        fDownload->Renew(link);
        return fDownload->Run().Kind();
    });
    ASSERT_EQ(again.wait_for(std::chrono::seconds(30)), std::future_status::ready);

    EXPECT_EQ(again.get(), TQuonEnding::ekFailed) << "the same bytes again earned none";
    EXPECT_EQ(fDownload->Ledger().Furthest(), 600);
}

// A server that sends a byte now and then keeps no try alive: too slow for too long is a broken try.
TEST_F(FileDownloadTest, TricklingServerBreaksTheTry)
{
    TTrickleServer trickle;
    fContext.Config->SetTimeouts({.LowSpeedSeconds = 1});
    fCancelAtPause = true;

    EXPECT_EQ(Download(Link(trickle.Url(QStringLiteral("/setup.exe")), 1200)), TQuonEnding::ekCanceled);

    EXPECT_EQ(fRetries, QList<int>{1}) << "the slow try broke and was followed by a pause";
}

TEST(TQuonTryAnswerTest, RetryAfterIsReadAsSecondsOrADateUpToFiveMinutes)
{
    const QDateTime now(QDate(2026, 10, 21), QTime(7, 27), Qt::UTC);
    const struct {
        const char* Value;
        int Milliseconds;
    } cases[] = {
        {"120", 120000},
        {" 0 ", 0},
        {"86400", TQuonTryAnswer::kRetryAfterMaxMs},
        {"Wed, 21 Oct 2026 07:28:00 GMT", 60000},
        {"Wed, 21 Oct 2026 07:00:00 GMT", 0},
        {"Thu, 22 Oct 2026 07:27:00 GMT", TQuonTryAnswer::kRetryAfterMaxMs},
        {"-5", -1},
        {"soon", -1},
        {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TQuonTryAnswer::ReadRetryAfterMs(QString::fromLatin1(c.Value), now), c.Milliseconds)
            << c.Value;
}
