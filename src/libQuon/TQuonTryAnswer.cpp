/*
 * Reduces the outcome of one web call to a plain value: status, sizes, wait and kind of end. Read
 * fills it once, and ToldSize and ToldEnd then derive from it what the server said about the file.
 */
#include "TQuonTryAnswer.h"

#include "VellText.h"
#include "YWapiResponse.h"

#include <algorithm>

qint64 TQuonTryAnswer::ToldSize() const
{
    // "bytes 500-999/2000" gives a size of 2000 here and an end of 1000 in ToldEnd, as the last
    // position is inclusive. A 206 without a range tells neither, because its length is only that
    // of a part.
    if (ContentRange)
        return ContentRange->Total;
    return StatusCode == 206 ? -1 : ContentLength;
}

qint64 TQuonTryAnswer::ToldEnd() const
{
    if (ContentRange)
        return ContentRange->Last + 1;
    return StatusCode == 206 ? -1 : ContentLength;
}

TQuonTryAnswer TQuonTryAnswer::Read(const Ref<YWapiOutcome>& anOutcome, qint64 aFileSize, const QDateTime& aNow)
{
    TQuonTryAnswer answer;
    answer.FileSize = aFileSize;
    if (const Ref<YWapiResponse> response = anOutcome->Response()) {
        const Ref<YWapiHeaders> headers = response->Headers();
        answer.StatusCode = response->Status()->Code();
        answer.Taken = bool(response->BodyFile());
        // Lengths are read from 2xx answers only, so the length of an error page is not taken for
        // the file's.
        if (answer.StatusCode >= 200 && answer.StatusCode <= 299) {
            answer.ContentLength = TWapiResponseHead::BodyLength(headers);
            answer.ContentRange = TWapiResponseHead::ReadContentRange(headers->Items(QStringLiteral("Content-Range")));
        } else
            answer.RetryAfterMs = ReadRetryAfterMs(headers->Items(QStringLiteral("Retry-After")), aNow);
    }
    // The outcome type decides, not the status alone: a 200 whose body was cut short ends as
    // teCut. Types not listed end as teFailed.
    switch (anOutcome->Type()) {
    case otSuccessHttpResponse:
        answer.End = teAnswered;
        break;
    case otContentLengthMismatch:
        answer.End = teCut;
        break;
    case otCallCanceled:
        answer.End = teCanceled;
        break;
    case otHttpAuthorizationError:
        answer.End = teRefused;
        break;
    case otHttpError:
        // The web call gives a 206 that did not continue the file as an error.
        answer.End = answer.StatusCode == 206 ? teSpliceRefused : EndOfStatus(answer.StatusCode);
        break;
    case otSocketError:
    case otTimeoutError:
        answer.End = teBroken;
        break;
    default:
        answer.End = teFailed;
        break;
    }
    return answer;
}

// Examples: 404 needs other links, 503 may pass, 400 stays failed.
TQuonTryEnd TQuonTryAnswer::EndOfStatus(int aStatusCode)
{
    switch (aStatusCode) {
    case 401:
    case 403:
    case 404:
    case 410:
        return teRefused;
    case 416:
        return teRangeRefused;
    case 408:
    case 429:
        return teBroken;
    default:
        return aStatusCode >= 500 && aStatusCode <= 599 ? teBroken : teFailed;
    }
}

// Limiting the seconds before multiplying prevents overflow; a date in the past gives 0, a
// negative number -1.
int TQuonTryAnswer::ReadRetryAfterMs(const QString& aValue, const QDateTime& aNow)
{
    const QString value = Trim(aValue);
    bool isNumber = false;
    const qint64 seconds = value.toLongLong(&isNumber);
    qint64 milliseconds = -1;
    if (isNumber)
        milliseconds = seconds >= 0 ? std::min(seconds, qint64(kRetryAfterMaxMs)) * 1000 : -1;
    else if (const qint64 date = ReadHttpDate(value); date >= 0)
        milliseconds = std::max(qint64(0), date * 1000 - aNow.toMSecsSinceEpoch());
    return milliseconds < 0 ? -1 : int(std::min(milliseconds, qint64(kRetryAfterMaxMs)));
}
