// The head of an HTTP answer as the web call reads it: the lines libcurl hands over, then the status,
// the headers, the range of a partial answer, the validator, and the length check of the body.

#include "FuzzSupport.h"
#include "TWapiHeadLines.h"
#include "TWapiResponseHead.h"
#include "TWapiWebCall.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    const QByteArray input = FuzzBytes(aData, aSize);
    // libcurl hands over one line at a time, each with its line end.
    TWapiHeadLines lines;
    qsizetype start = 0;
    while (start < input.size()) {
        const qsizetype end = input.indexOf('\n', start);
        const qsizetype next = end < 0 ? input.size() : end + 1;
        lines.Receive(input.mid(start, next - start));
        start = next;
    }
    const TWapiResponseHead head = TWapiResponseHead::Read(lines.Lines());
    FuzzRequire(head.StatusCode == 0 || (head.StatusCode >= 100 && head.StatusCode <= 999), "a three-digit status");
    FuzzRequire(bool(head.Headers), "headers are never nil");
    if (head.ContentRange) {
        const TWapiContentRange& range = *head.ContentRange;
        FuzzRequire(range.First >= 0 && range.First <= range.Last, "a range's first byte is not after its last");
        FuzzRequire(range.Total == -1 || range.Last < range.Total, "a range's last byte is inside the total");
    }
    for (const qint64 received : {qint64(0), qint64(input.size()), qint64(1) << 40})
        TWapiWebCall::HasContentLengthMismatch(wmGet, head.StatusCode, head.Headers, received);
    // The traffic trace masks credentials in what was received.
    TWapiWebCall::MaskCredentials(QString::fromLatin1(input));
    return 0;
}
