#include "RawHttpServer.h"
#include "TestFileSizeLimit.h"
#include "TestFiles.h"
#include "WebCallTesting.h"
#include "YWapiBodyFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

namespace {

// Bytes that differ from offset to offset, so that a misplaced or repeated chunk shows.
QByteArray Pattern(int aSize)
{
    QByteArray bytes(aSize, Qt::Uninitialized);
    for (int i = 0; i < aSize; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xFF);
    return bytes;
}

} // namespace

class WebCallBodyFileTest : public WebCallTest
{
protected:
    Ref<YWapiRequest> FileRequest(const QString& anUrl, const Ref<YWapiConfig>& aConfig = nullptr) const
    {
        const Ref<YWapiRequest> request = Request(wmGet, anUrl, {}, aConfig);
        request->SetBodyFilePath(fPath);
        return request;
    }

    QTemporaryDir fFolder;
    const QString fPath = fFolder.filePath(QStringLiteral("body"));
};

// Only the final successful response's body reaches the file; a redirect's body and an error body
// stay in memory, and the file is there exactly when the call succeeded.
TEST_F(WebCallBodyFileTest, FileHoldsExactlyTheSuccessfulBody)
{
    const QByteArray large = Pattern(3 * 1024 * 1024 + 17);
    TestHttpsServer server;
    server.Server().Get("/large", [&](const httplib::Request&, httplib::Response& rResponse) {
        rResponse.set_content(large.toStdString(), "application/octet-stream");
    });
    server.Server().Get("/empty", [](const httplib::Request&, httplib::Response& rResponse) {
        rResponse.set_content("", "application/octet-stream");
    });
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
        ASSERT_EQ(TypeOf(outcome), Name(c.Expected));
        const Ref<YWapiResponse> response = Details(outcome)->Response();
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
        QFile::remove(fPath);
    }
}

// A body cut short is the mismatch outcome and leaves no file; whatever was at the path before is not
// the call's: it is neither overwritten nor removed.
TEST_F(WebCallBodyFileTest, FailedBodyLeavesNoFileAndNeverTouchesAnotherOne)
{
    RawHttpServer cut("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + QByteArray(600, 'x'));
    const Ref<YWapiOutcome> cutShort = Execute(FileRequest(cut.Url(QStringLiteral("/file"))));
    EXPECT_EQ(TypeOf(cutShort), Name(otContentLengthMismatch));
    EXPECT_FALSE(QFile::exists(fPath));

    RawHttpServer whole("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nnew");
    QFile existing(fPath);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("the user's");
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

    Ref<YWapiOutcome> outcome;
    {
        TTestFileSizeLimit limit(100'000);
        ASSERT_TRUE(limit.Applied());
        outcome = Execute(FileRequest(server.Url(QStringLiteral("/file"))));
    }
    ASSERT_EQ(TypeOf(outcome), Name(otGeneralError));
    EXPECT_EQ(Details(outcome)->ExceptionName(), "EBodyFileError");
    EXPECT_EQ(Details(outcome)->ErrorMessage(),
        "Cannot write file \"" + fPath + "\". " + QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_FALSE(QFile::exists(fPath));
}
