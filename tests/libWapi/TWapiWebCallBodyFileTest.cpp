/*
 * Runs calls whose response body goes into a file instead of memory, and checks the outcome, the
 * file and, for resumable calls, the validator file beside it. A test server gives a canned or
 * generated answer, a request built by the fixture names the file, and the assertions read back
 * what is on disk afterwards. A plain body file is refused if the path is taken and is gone after
 * a failure. A resumable one keeps what arrived, and the stored validator decides whether the next
 * call may continue it. The tests that loop over cases therefore reset the paths between cases.
 */
#include "RawHttpServer.h"
#include "TestFileSizeLimit.h"
#include "TestFiles.h"
#include "TestLogCapture.h"
#include "WebCallTesting.h"
#include "YWapiBodyFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

// Bytes that differ from offset to offset, so that a misplaced or repeated chunk shows.
QByteArray Pattern(int aSize)
{
    // The loop below writes each byte, so the uninitialized memory is never read.
    QByteArray bytes(aSize, Qt::Uninitialized);
    // Multiplying by 7 alone would repeat after 256 bytes; the i / 251 term shifts the later
    // rounds. Offset 0 gives 0, while offset 256 gives 1792 + 1 = 1793, which is 1 after the mask.
    for (int i = 0; i < aSize; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xFF);
    return bytes;
}

} // namespace

// Holds the paths for one test. GoogleTest builds a fresh fixture per test, so a new temporary
// folder keeps one test's files from the next; cases looped within a test share the paths and have
// to clear or rewrite them.
class WebCallBodyFileTest : public WebCallTest
{
protected:
    Ref<YWapiRequest> FileRequest(const QString& anUrl, const Ref<YWapiConfig>& aConfig = nullptr) const
    {
        // The request is always for fPath, so two calls of one test meet at the same file. This is
        // what lets a second call find and continue the first one's part.
        const Ref<YWapiRequest> request = Request(wmGet, anUrl, {}, aConfig);
        request->SetBodyFilePath(fPath);
        return request;
    }

    Ref<YWapiRequest> ResumableRequest(const QString& anUrl) const
    {
        const Ref<YWapiRequest> request = FileRequest(anUrl);
        // The flag is the only difference from a plain file request, so differing results for the
        // same answer come from resuming alone.
        request->SetBodyFileResumable(true);
        return request;
    }

    // aValidator nil: no validator file.
    void WriteResumableFile(const QByteArray& aContent, const std::optional<QByteArray>& aValidator) const
    {
        // Sets up the state an earlier, broken call would have left: the part received so far and
        // the validator it came with.
        WriteFile(fPath, aContent);
        // Removed first, so that a case without a validator does not inherit the previous case's
        // file. The result is ignored because there may be nothing to remove.
        QFile::remove(fValidatorPath);
        if (aValidator)
            WriteFile(fValidatorPath, *aValidator);
    }

    static void WriteFile(const QString& aPath, const QByteArray& aContent)
    {
        QFile file(aPath);
        // A failed ASSERT returns from this helper only; the calling test is marked as failed but
        // runs on. Truncating makes repeated use for the same path replace the old content.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(aContent);
    }

    // The order of these members matters: fPath is derived from fFolder and fValidatorPath from
    // fPath, and members are initialized in the order of declaration. The folder and what is left
    // in it are deleted with the fixture.
    QTemporaryDir fFolder;
    const QString fPath = fFolder.filePath(QStringLiteral("body"));
    const QString fValidatorPath = fPath + QStringLiteral(".validator");
};

// Only the final successful response's body reaches the file; a redirect's body and an error body
// stay in memory, and the file is there exactly when the call succeeded.
TEST_F(WebCallBodyFileTest, FileHoldsExactlyTheSuccessfulBody)
{
    // This makes 3,145,745 bytes, too much for a single read and not a multiple of a round buffer
    // size, so a lost last piece would show. It is declared before the server because the handler
    // refers to it.
    const QByteArray large = Pattern(3 * 1024 * 1024 + 17);
    TestHttpsServer server;
    server.Server().Get("/large", [&](const httplib::Request&, httplib::Response& rResponse) {
        rResponse.set_content(large.toStdString(), "application/octet-stream");
    });
    server.Server().Get("/empty", [](const httplib::Request&, httplib::Response& rResponse) {
        rResponse.set_content("", "application/octet-stream");
    });
    // The redirect has a body of its own, so that the file would differ from the large body if
    // these bytes were written to it as well.
    server.Server().Get("/moved", [](const httplib::Request&, httplib::Response& rResponse) {
        rResponse.status = 302;
        rResponse.set_header("Location", "/large");
        rResponse.set_content("the redirect's own body", "text/plain");
    });
    server.Server().Get("/missing", [](const httplib::Request&, httplib::Response& rResponse) {
        rResponse.status = 404;
        rResponse.set_content("not here", "text/plain");
    });
    server.Start();
    Trust(server);

    struct TCase {
        const char* Path;
        TWapiOutcomeType Expected;
        // Compared only on success; for an error the test checks instead that there is no file.
        QByteArray File;
        QByteArray Memory;
    };
    const TCase cases[] = {
        {"/large", otSuccessHttpResponse, large, {}},
        {"/empty", otSuccessHttpResponse, {}, {}},
        {"/moved", otSuccessHttpResponse, large, {}},
        {"/missing", otHttpError, {}, "not here"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path);
        const Ref<YWapiOutcome> outcome = Execute(FileRequest(server.Url(QString::fromLatin1(c.Path))));
        // Stops the test on a wrong type, as the lines below rely on the response that belongs to
        // the expected one.
        ASSERT_EQ(TypeOf(outcome), Name(c.Expected));
        const Ref<YWapiResponse> response = Details(outcome)->Response();
        // Empty on success, because the bytes went to the file; the 404 has its body here, where a
        // caller can read the server's explanation.
        EXPECT_EQ(response->Content()->Bytes(), c.Memory);
        if (c.Expected == otSuccessHttpResponse) {
            ASSERT_TRUE(response->BodyFile());
            EXPECT_EQ(response->BodyFile()->Path(), fPath);
            EXPECT_EQ(response->BodyFile()->Size(), c.File.size());
            EXPECT_EQ(FileContent(fPath), c.File);
        } else {
            EXPECT_FALSE(response->BodyFile());
            EXPECT_FALSE(QFile::exists(fPath));
        }
        // A call that is not resumable refuses a path that is already taken, so the next case
        // would fail if this file stayed.
        QFile::remove(fPath);
    }
}

// A body cut short is the mismatch outcome and leaves no file; whatever was at the path before is not
// the call's: it is neither overwritten nor removed.
TEST_F(WebCallBodyFileTest, FailedBodyLeavesNoFileAndNeverTouchesAnotherOne)
{
    // The head promises 1000 bytes and 600 follow, so the body ends 400 bytes short.
    RawHttpServer cut("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + QByteArray(600, 'x'));
    const Ref<YWapiOutcome> cutShort = Execute(FileRequest(cut.Url(QStringLiteral("/file"))));
    EXPECT_EQ(TypeOf(cutShort), Name(otContentLengthMismatch));
    EXPECT_FALSE(QFile::exists(fPath));

    // This answer is complete and correct, which leaves the file already at the path as the only
    // reason for the call to fail.
    RawHttpServer whole("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nnew");
    QFile existing(fPath);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("the user's");
    // Closing writes the buffered text to disk before the call looks at the path.
    existing.close();
    const Ref<YWapiOutcome> refused = Execute(FileRequest(whole.Url(QStringLiteral("/file"))));
    EXPECT_EQ(TypeOf(refused), Name(otGeneralError));
    EXPECT_EQ(FileContent(fPath), "the user's");
}

// A file that cannot be written to the end, as on a disk that fills up during the transfer, ends
// the call with the body file's own error, which tells the system's reason, and leaves no file.
TEST_F(WebCallBodyFileTest, FullDiskEndsTheCallWithTheReasonAndLeavesNoFile)
{
    const QByteArray body = Pattern(1024 * 1024);
    TestHttpsServer server;
    server.Server().Get("/file", [&](const httplib::Request&, httplib::Response& rResponse) {
        rResponse.set_content(body.toStdString(), "application/octet-stream");
    });
    server.Start();
    Trust(server);

    // Declared outside the block so that the limit is lifted again before the results are checked
    // and reported.
    Ref<YWapiOutcome> outcome;
    {
        // The body has 1,048,576 bytes and the limit is 100,000, so writing fails partway through
        // the transfer.
        TTestFileSizeLimit limit(100'000);
        // Without the limit in force the call would simply succeed, and the test would say nothing
        // about a full disk.
        ASSERT_TRUE(limit.Applied());
        outcome = Execute(FileRequest(server.Url(QStringLiteral("/file"))));
    }
    ASSERT_EQ(TypeOf(outcome), Name(otGeneralError));
    EXPECT_EQ(Details(outcome)->ExceptionName(), "EBodyFileError");
    // EFBIG is the system's error for a file that grows past the process's size limit. The
    // expected text is built with strerror, so it follows the system's wording and encoding.
    EXPECT_EQ(Details(outcome)->ErrorMessage(),
        "Cannot write file \"" + fPath + "\". " + QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_FALSE(QFile::exists(fPath));
}

// A body broken off is continued from the file's end with a range request that names the validator
// of the answer that began it; the part is appended and progress counts the file's bytes, from where
// the part begins.
TEST_F(WebCallBodyFileTest, BrokenBodyIsContinuedIntoAByteIdenticalFile)
{
    const QByteArray body = Pattern(300'000);
    const qsizetype broken = 100'000;
    // Sends the first 100,000 of 300,000 promised bytes, with the ETag that the second call must
    // present.
    RawHttpServer cut("HTTP/1.1 200 OK\r\nETag: \"v1\"\r\nContent-Length: 300000\r\n\r\n" + body.left(broken));
    const Ref<YWapiOutcome> first = Execute(ResumableRequest(cut.Url(QStringLiteral("/file"))));
    ASSERT_EQ(TypeOf(first), Name(otContentLengthMismatch));
    // Unlike a plain body file, a resumable one survives the mismatch, since the part is what the
    // next call builds on.
    EXPECT_EQ(FileContent(fPath), body.left(broken));
    EXPECT_EQ(FileContent(fValidatorPath), "\"v1\"");
    // Both files may be read and written by their owner only.
    EXPECT_EQ(FileMode(fPath), 0600);
    EXPECT_EQ(FileMode(fValidatorPath), 0600);

    TLastRequest last;
    TestHttpsServer server;
    // The handler always sets the whole body; httplib itself cuts out the range that the request
    // asks for and answers 206.
    server.Server().Get("/file", [&](const httplib::Request& aRequest, httplib::Response& rResponse) {
        last.Headers = aRequest.headers;
        rResponse.set_header("ETag", "\"v1\"");
        rResponse.set_content(body.toStdString(), "application/octet-stream");
    });
    server.Start();
    Trust(server);
    // Pairs of total and done, in the order reported.
    QList<std::pair<qint64, qint64>> reports;
    const Ref<YWapiOutcome> second = Execute(ResumableRequest(server.Url(QStringLiteral("/file"))),
        [&](TWapiDataFlow aFlow, qint64 aTotal, qint64 aDone, bool&) {
            // Reports about sending are left out, as they count other bytes.
            if (aFlow == dfReceiving)
                reports += {aTotal, aDone};
        });

    ASSERT_EQ(TypeOf(second), Name(otSuccessHttpResponse));
    const Ref<YWapiResponse> response = Details(second)->Response();
    EXPECT_EQ(response->Status()->Code(), 206);
    ASSERT_TRUE(response->BodyFile());
    EXPECT_EQ(response->BodyFile()->Size(), body.size());
    // Compared inside EXPECT_TRUE, so a failure does not print 300,000 bytes.
    EXPECT_TRUE(FileContent(fPath) == body);
    EXPECT_EQ(FileContent(fValidatorPath), "\"v1\"");
    // The file holds offsets 0 to 99,999, so its size is also the first missing offset. The range
    // is left open at the end.
    EXPECT_EQ(last.Headers.find("Range")->second, "bytes=100000-");
    // With If-Range, a server whose content has changed sends the whole new body instead of a part
    // that would not fit.
    EXPECT_EQ(last.Headers.find("If-Range")->second, "\"v1\"");
    ASSERT_FALSE(reports.isEmpty());
    // The first report is 100,000 of 300,000, not 0 of 200,000: the part already on disk counts as
    // done, and the total is that of the whole file.
    EXPECT_EQ(reports.first(), std::pair(qint64(body.size()), qint64(broken)));
    EXPECT_EQ(reports.last(), std::pair(qint64(body.size()), qint64(body.size())));
}

// What is sent, and what the file and its validator hold after one answer; the file held "abc".
TEST_F(WebCallBodyFileTest, RangeAndSplicingFollowTheValidatorAndTheAnswer)
{
    const QByteArray date = "Tue, 01 Dec 2026 10:00:00 GMT";
    struct TCase {
        const char* Name;
        // Without a value there is no validator file before the call, and then the stored bytes
        // cannot be continued.
        std::optional<QByteArray> Validator;
        QByteArray Answer;
        // Empty: no Range header.
        QByteArray Range;
        QByteArray IfRange;
        TWapiOutcomeType Expected;
        int Status;
        QByteArray File;
        // Without a value the validator file must be gone after the call.
        std::optional<QByteArray> ValidatorAfter;
    };
    // The file's three bytes make the request ask for bytes=3-. A 206 is appended only if it
    // starts at 3 and repeats the stored validator: 3-5/6 with "e" turns abc into abcdef. A part
    // that starts at 2, names "f" or names no validator is an error that empties the file and
    // drops the validator. A 200 replaces the content and the validator, taking the ETag before
    // the date if both are sent. A 416 changes neither file.
    const TCase cases[] = {
        {"continued", "\"e\"",
            "HTTP/1.1 206 Partial Content\r\nETag: \"e\"\r\nContent-Range: bytes 3-5/6\r\nContent-Length: 3\r\n\r\ndef",
            "bytes=3-", "\"e\"", otSuccessHttpResponse, 206, "abcdef", "\"e\""},
        {"continued by date", date,
            "HTTP/1.1 206 Partial Content\r\nLast-Modified: " + date + "\r\nContent-Range: bytes 3-5/*\r\n\r\ndef",
            "bytes=3-", date, otSuccessHttpResponse, 206, "abcdef", date},
        {"continued, cut short", "\"e\"",
            "HTTP/1.1 206 Partial Content\r\nETag: \"e\"\r\nContent-Range: bytes 3-5/6\r\nContent-Length: 3\r\n\r\nd",
            "bytes=3-", "\"e\"", otContentLengthMismatch, 206, "abcd", "\"e\""},
        // Nothing shows that the part is of the version that began the file.
        {"part without validator", "\"e\"",
            "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 3-5/6\r\nContent-Length: 3\r\n\r\ndef", "bytes=3-",
            "\"e\"", otHttpError, 206, "", std::nullopt},
        {"no validator", std::nullopt, "HTTP/1.1 200 OK\r\nETag: \"n\"\r\nContent-Length: 3\r\n\r\nxyz", {}, {},
            otSuccessHttpResponse, 200, "xyz", "\"n\""},
        {"whole answer to a range", "\"e\"",
            "HTTP/1.1 200 OK\r\nLast-Modified: " + date + "\r\nETag: \"f\"\r\nContent-Length: 6\r\n\r\nuvwxyz",
            "bytes=3-", "\"e\"", otSuccessHttpResponse, 200, "uvwxyz", "\"f\""},
        {"whole answer with a date", "\"e\"", "HTTP/1.1 200 OK\r\nLast-Modified: " + date + "\r\n\r\nuv", "bytes=3-",
            "\"e\"", otSuccessHttpResponse, 200, "uv", date},
        {"whole answer without validator", "\"e\"", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nuv", "bytes=3-",
            "\"e\"", otSuccessHttpResponse, 200, "uv", std::nullopt},
        {"continued, chunked and cut", "\"e\"",
            "HTTP/1.1 206 Partial Content\r\nETag: \"e\"\r\nContent-Range: bytes 3-5/6\r\nTransfer-Encoding: chunked\r\n\r\n"
            "1\r\nd\r\n",
            "bytes=3-", "\"e\"", otContentLengthMismatch, 206, "abcd", "\"e\""},
        {"part of another version", "\"e\"",
            "HTTP/1.1 206 Partial Content\r\nETag: \"f\"\r\nContent-Range: bytes 3-5/6\r\nContent-Length: 3\r\n\r\ndef",
            "bytes=3-", "\"e\"", otHttpError, 206, "", std::nullopt},
        {"part of the same version", "\"e\"",
            "HTTP/1.1 206 Partial Content\r\nETag: \"e\"\r\nContent-Range: bytes 3-5/6\r\nContent-Length: 3\r\n\r\ndef",
            "bytes=3-", "\"e\"", otSuccessHttpResponse, 206, "abcdef", "\"e\""},
        {"part at another start", "\"e\"",
            "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 2-5/6\r\nContent-Length: 4\r\n\r\ncdef", "bytes=3-",
            "\"e\"", otHttpError, 206, "", std::nullopt},
        {"part without range", "\"e\"", "HTTP/1.1 206 Partial Content\r\nContent-Length: 3\r\n\r\ndef", "bytes=3-",
            "\"e\"", otHttpError, 206, "", std::nullopt},
        {"range not satisfiable", "\"e\"",
            "HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */3\r\nContent-Length: 4\r\n\r\nnone",
            "bytes=3-", "\"e\"", otHttpError, 416, "abc", "\"e\""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case changes the files, so both are put back to the starting state first.
        WriteResumableFile("abc", c.Validator);
        RawHttpServer server(c.Answer);

        const Ref<YWapiOutcome> outcome = Execute(ResumableRequest(server.Url(QStringLiteral("/file"))));

        EXPECT_EQ(TypeOf(outcome), Name(c.Expected));
        // A response is expected for the failed outcomes too, since its status tells a cut or
        // refused 206 from a 416.
        ASSERT_TRUE(Details(outcome)->Response());
        EXPECT_EQ(Details(outcome)->Response()->Status()->Code(), c.Status);
        const QByteArray sent = server.LastRequest();
        // The leading line break keeps this from matching inside If-Range. With an empty expected
        // range the search is for a header without a value, which must not be found either.
        EXPECT_EQ(sent.contains("\r\nRange: " + c.Range + "\r\n"), !c.Range.isEmpty()) << sent.toStdString();
        EXPECT_EQ(sent.contains("\r\nIf-Range: " + c.IfRange + "\r\n"), !c.IfRange.isEmpty()) << sent.toStdString();
        // This shorter text also matches If-Range, so the case without a validator proves that
        // neither header was sent.
        EXPECT_EQ(sent.contains("Range:"), !c.Range.isEmpty()) << sent.toStdString();
        EXPECT_EQ(FileContent(fPath), c.File);
        // The cases that expect empty content still expect the file itself to be there.
        EXPECT_TRUE(QFile::exists(fPath));
        EXPECT_EQ(QFile::exists(fValidatorPath), c.ValidatorAfter.has_value());
        if (c.ValidatorAfter) {
            EXPECT_EQ(FileContent(fValidatorPath), *c.ValidatorAfter);
        }
        if (c.Expected == otSuccessHttpResponse) {
            ASSERT_TRUE(Details(outcome)->Response()->BodyFile());
            // Counts the whole file and not just the part received: 6 for a continued file,
            // although the answer carried 3 bytes.
            EXPECT_EQ(Details(outcome)->Response()->BodyFile()->Size(), c.File.size());
        }
    }
}

// With the size the whole body must have: an answer whose head tells another is not taken, and a body
// that goes on past the size is stopped there; the file held "abc" of six bytes.
TEST_F(WebCallBodyFileTest, BodyFileNeverPassesItsSize)
{
    // The size is set to 6. A total of 7, a range that ends at offset 6 or a Content-Length of 7
    // shows in the head, so the call ends before the old abc is touched. A chunked or
    // close-delimited body tells no length: it replaces the old content, and of its nine bytes the
    // first six, uvwxyz, are kept.
    const struct {
        const char* Name;
        QByteArray Answer;
        TWapiOutcomeType Expected;
        QByteArray File;
    } cases[] = {
        {"part of the size", "HTTP/1.1 206 Partial Content\r\nETag: \"e\"\r\nContent-Range: bytes 3-5/6\r\nContent-Length: 3\r\n\r\ndef",
            otSuccessHttpResponse, "abcdef"},
        {"part of another total", "HTTP/1.1 206 Partial Content\r\nETag: \"e\"\r\nContent-Range: bytes 3-5/7\r\nContent-Length: 3\r\n\r\ndef",
            otContentLengthMismatch, "abc"},
        {"part past the size", "HTTP/1.1 206 Partial Content\r\nETag: \"e\"\r\nContent-Range: bytes 3-6/*\r\nContent-Length: 4\r\n\r\ndefg",
            otContentLengthMismatch, "abc"},
        {"whole answer of another length", "HTTP/1.1 200 OK\r\nETag: \"e\"\r\nContent-Length: 7\r\n\r\nuvwxyz!",
            otContentLengthMismatch, "abc"},
        {"whole answer, chunked, longer", "HTTP/1.1 200 OK\r\nETag: \"e\"\r\nTransfer-Encoding: chunked\r\n\r\n9\r\nuvwxyz!!!\r\n0\r\n\r\n",
            otContentLengthMismatch, "uvwxyz"},
        {"whole answer, close-delimited, longer", "HTTP/1.1 200 OK\r\nETag: \"e\"\r\n\r\nuvwxyz!!!", otContentLengthMismatch,
            "uvwxyz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The stored validator matches the ETag in the answers, so only the size can make a case
        // fail.
        WriteResumableFile("abc", "\"e\"");
        RawHttpServer server(c.Answer);
        const Ref<YWapiRequest> request = ResumableRequest(server.Url(QStringLiteral("/file")));
        request->SetBodyFileSize(6);

        const Ref<YWapiOutcome> outcome = Execute(request);

        EXPECT_EQ(TypeOf(outcome), Name(c.Expected));
        // Checked for failed cases too, as they differ in whether the old part or the cut new body
        // remains.
        EXPECT_EQ(FileContent(fPath), c.File);
    }
}

// A cancel leaves what arrived, and the validator that lets it be continued.
TEST_F(WebCallBodyFileTest, CancelKeepsWhatArrived)
{
    const QByteArray part = Pattern(600);
    // 400 of the promised bytes never come, so the body is still unfinished when the callback
    // cancels.
    RawHttpServer server("HTTP/1.1 200 OK\r\nETag: \"c\"\r\nContent-Length: 1000\r\n\r\n" + part, true);

    const Ref<YWapiOutcome> outcome = Execute(ResumableRequest(server.Url(QStringLiteral("/file"))),
        [](TWapiDataFlow aFlow, qint64, qint64 aDone, bool& rCancel) {
            // Sending reports leave the flag false. Waiting for 600 received bytes makes the
            // expected file exact, however the bytes were split up on arrival.
            rCancel = aFlow == dfReceiving && aDone >= 600;
        });

    EXPECT_EQ(TypeOf(outcome), Name(otCallCanceled));
    EXPECT_EQ(FileContent(fPath), part);
    EXPECT_EQ(FileContent(fValidatorPath), "\"c\"");
}

// A link at the body file's or the validator's path, or a folder there, is never written through.
TEST_F(WebCallBodyFileTest, ResumableFileIsNeverReachedThroughALink)
{
    // The answer is complete and would succeed at a free path, so a failure comes from what stands
    // there.
    RawHttpServer server("HTTP/1.1 200 OK\r\nETag: \"l\"\r\nContent-Length: 3\r\n\r\nnew");
    const QString target = fFolder.filePath(QStringLiteral("target"));
    struct TCase {
        const char* Name;
        // Where the link or the folder is put. With the link at the validator the body's own path
        // is free, so that case fails only if the validator's path is examined too.
        QString Link;
        bool Folder;
    };
    const TCase cases[] = {
        {"link at the file", fPath, false},
        {"link at the validator", fValidatorPath, false},
        {"folder at the file", fPath, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Rewritten for each case, so that damage done in one would not carry over to the next.
        WriteFile(target, "the user's");
        if (c.Folder)
            ASSERT_TRUE(QDir().mkdir(c.Link));
        else
            ASSERT_TRUE(QFile::link(target, c.Link));

        const Ref<YWapiOutcome> outcome = Execute(ResumableRequest(server.Url(QStringLiteral("/file"))));

        EXPECT_EQ(TypeOf(outcome), Name(otGeneralError));
        EXPECT_EQ(Details(outcome)->ExceptionName(), "EBodyFileError");
        EXPECT_EQ(FileContent(target), "the user's");
        // QFile::remove does not delete a folder, so that case needs rmdir.
        if (c.Folder)
            QDir().rmdir(c.Link);
        // This removes the link itself and not the target. The paths must be free again because
        // QFile::link does not overwrite an existing file.
        QFile::remove(c.Link);
        QFile::remove(fPath);
        QFile::remove(fValidatorPath);
    }
}

// A body that goes into a file is left out of the traffic trace; the heads are traced.
TEST_F(WebCallBodyFileTest, BodyFileBytesNeverReachTheTrace)
{
    // The marker at the start is text that appears in neither the request nor the response head,
    // so finding it in the log means body bytes were traced.
    const QByteArray body = "body-bytes-" + QByteArray(200, 'q');
    TestHttpsServer server;
    server.Server().Get("/file", [&](const httplib::Request&, httplib::Response& rResponse) {
        rResponse.set_content(body.toStdString(), "application/octet-stream");
    });
    server.Start();
    Trust(server);
    for (const bool resumable : {false, true}) {
        SCOPED_TRACE(resumable);
        // The file of the first round would otherwise be there when the resumable call starts.
        QFile::remove(fPath);
        const Ref<YWapiRequest> request = FileRequest(server.Url(QStringLiteral("/file")));
        request->SetBodyFileResumable(resumable);
        // Created anew in each round, so the lines checked below belong to this round's call.
        TTestLogCapture log(WapiLog(), llDebug);

        ASSERT_EQ(TypeOf(Execute(request)), Name(otSuccessHttpResponse));

        const QString all = log.Lines().join(u'\n');
        // Finding both heads proves that tracing was on; without that, the missing marker would
        // prove nothing.
        EXPECT_TRUE(all.contains(QStringLiteral("GET /file HTTP/1.1\r\n"))) << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("HTTP/1.1 200 OK\r\n"))) << all.toStdString();
        EXPECT_FALSE(all.contains(QStringLiteral("body-bytes-"))) << all.toStdString();
        EXPECT_EQ(FileContent(fPath), body);
    }
}
