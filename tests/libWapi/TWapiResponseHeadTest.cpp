/*
 * Checks how the head of an HTTP response is read, from raw received lines to status, headers,
 * validator and content range. TWapiHeadLines gathers lines as they arrive and yields a list
 * without line ends, the same form that TWapiResponseHead::Read takes. Two of the tests run tables
 * of inputs, in which malformed input gives a zero status code or no range rather than an
 * exception.
 */
#include "TWapiResponseHead.h"
#include "TWapiHeadLines.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(TWapiResponseHeadTest, ReadsStatusHeadersAndValidator)
{
    // An empty string stands for a value that is absent, and a StatusCode of 0 for one that could
    // not be read.
    struct TCase {
        const char* Name;
        QList<QByteArray> Lines;
        int StatusCode;
        QString StatusText;
        QString ContentType;
        QString Validator;
    };
    // Each part is read on its own: "2x0" gives code 0 yet still the text "OK". Among repeated
    // headers the first with a value wins, so the empty Content-Type is passed over, "a/b" is
    // trimmed and taken, and "c/d" is ignored. An ETag is preferred as validator even when
    // Last-Modified comes earlier.
    const TCase cases[] = {
        {"plain", {"HTTP/1.1 200 OK", "Content-Type: text/plain"}, 200, QStringLiteral("OK"),
            QStringLiteral("text/plain"), {}},
        {"reason of several words", {"HTTP/1.1 404 Not Found Here"}, 404, QStringLiteral("Not Found Here"), {}, {}},
        {"no reason", {"HTTP/1.1 204"}, 204, {}, {}, {}},
        {"first occurrence counts, empty is none",
            {"HTTP/1.1 200 OK", "Content-Type:", "content-type:  a/b  ", "Content-Type: c/d"}, 200,
            QStringLiteral("OK"), QStringLiteral("a/b"), {}},
        {"lines without a name", {"HTTP/1.1 200 OK", ": x", "no colon", "ETag: \"e1\""}, 200, QStringLiteral("OK"), {},
            QStringLiteral("\"e1\"")},
        {"ETag before Last-Modified",
            {"HTTP/1.1 200 OK", "Last-Modified: Tue, 01 Dec 2026 10:00:00 GMT", "ETag: W/\"e2\""}, 200,
            QStringLiteral("OK"), {}, QStringLiteral("W/\"e2\"")},
        {"Last-Modified alone", {"HTTP/1.1 200 OK", "last-modified: Tue, 01 Dec 2026 10:00:00 GMT"}, 200,
            QStringLiteral("OK"), {}, QStringLiteral("Tue, 01 Dec 2026 10:00:00 GMT")},
        {"code not three digits", {"HTTP/1.1 20 OK"}, 0, QStringLiteral("OK"), {}, {}},
        {"code not a number", {"HTTP/1.1 2x0 OK"}, 0, QStringLiteral("OK"), {}, {}},
        {"status line alone", {"HTTP/1.1"}, 0, {}, {}, {}},
        {"nothing", {}, 0, {}, {}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TWapiResponseHead head = TWapiResponseHead::Read(c.Lines);
        EXPECT_EQ(head.StatusCode, c.StatusCode);
        EXPECT_EQ(head.StatusText, c.StatusText);
        // A header set must exist even when there were no lines at all.
        ASSERT_TRUE(head.Headers);
        EXPECT_EQ(head.Headers->Items(QStringLiteral("Content-Type")), c.ContentType);
        EXPECT_EQ(head.Validator, c.Validator);
    }
}

TEST(TWapiResponseHeadTest, ReadsOnlyWellFormedContentRanges)
{
    // First, Last and Total are compared just for readable rows. A Total of -1 means that the
    // length was given as "*".
    struct TCase {
        const char* Value;
        bool Readable;
        qint64 First;
        qint64 Last;
        qint64 Total;
    };
    // Offsets are inclusive and start at 0, so "7-7/8" is the last single byte of 8, while
    // "0-1234/1234" reaches one past the end, 1233. The row starting at 4294967296 needs more than
    // 32 bits, and the one with twenty nines overflows 64.
    const TCase cases[] = {
        {"bytes 0-499/1234", true, 0, 499, 1234},
        {"bytes 500-999/*", true, 500, 999, -1},
        {"  Bytes\t7-7/8 ", true, 7, 7, 8},
        {"bytes 4294967296-8589934591/8589934592", true, 4294967296, 8589934591, 8589934592},
        {"", false, 0, 0, 0},
        {"bytes */1234", false, 0, 0, 0},
        {"bytes 500-/1234", false, 0, 0, 0},
        {"bytes 500-400/1234", false, 0, 0, 0},
        {"bytes 0-1234/1234", false, 0, 0, 0},
        {"bytes -1-5/10", false, 0, 0, 0},
        {"bytes 0-5/10, 7-8/10", false, 0, 0, 0},
        {"items 0-5/10", false, 0, 0, 0},
        {"bytes 0-99999999999999999999/*", false, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value);
        const std::optional<TWapiContentRange> range
            = TWapiResponseHead::ReadContentRange(QString::fromLatin1(c.Value));
        ASSERT_EQ(range.has_value(), c.Readable);
        if (!range)
            continue;
        EXPECT_EQ(range->First, c.First);
        EXPECT_EQ(range->Last, c.Last);
        EXPECT_EQ(range->Total, c.Total);
    }
    // The same reading must also happen when the range arrives as a header of a whole head.
    const TWapiResponseHead head
        = TWapiResponseHead::Read({"HTTP/1.1 206 Partial Content", "Content-Range: bytes 10-19/20"});
    ASSERT_TRUE(head.ContentRange);
    EXPECT_EQ(head.ContentRange->First, 10);
}

// An interim answer's lines and trailers after the final head never reach the head that is read.
TEST(TWapiHeadLinesTest, KeepsTheLastBlockWithoutTrailers)
{
    TWapiHeadLines lines;
    for (const char* line : {"HTTP/1.1 100 Continue\r\n", "X-Interim: 1\r\n", "\r\n", "HTTP/1.1 200 OK\r\n",
             "Transfer-Encoding: chunked\r\n", "\r\n", "X-Trailer: 2\r\n", "\r\n"})
        lines.Receive(line);
    EXPECT_TRUE(lines.Ended());
    // The line ends are stripped, and the blank lines that close a block are not kept.
    EXPECT_EQ(lines.Lines(), QList<QByteArray>({"HTTP/1.1 200 OK", "Transfer-Encoding: chunked"}));
}
