#pragma once

#include "TWapiResponseHead.h"
#include "YWapiOutcome.h"

#include <QDateTime>
#include <optional>

// How one try of a file's transfer ended.
enum TQuonTryEnd {
    // The answer's body ended as its head said, or with its connection when the head said nothing.
    teAnswered,
    // The answer's body ended before the end its head said, or it was not the body of the file's
    // size: its head told another size, or it went on past the size.
    teCut,
    // No answer, or one that brought nothing of the file: a connection that failed, broke or stalled,
    // or a server that is busy (408, 429, 5xx).
    teBroken,
    // The link was refused (401, 403, 404, 410).
    teRefused,
    // 416: the range asked for lies past the end of the server's file.
    teRangeRefused,
    // A 206 that did not continue the file: the file was emptied.
    teSpliceRefused,
    // An error that trying again does not cure.
    teFailed,
    teCanceled
};

// What one try of a file's transfer left: how it ended, what the answer's head told of the file's
// size and where the partial file stands now.
struct TQuonTryAnswer {
    TQuonTryEnd End = teFailed;
    int StatusCode = 0;
    // The length of a successful answer's body, -1 when its head does not tell it.
    qint64 ContentLength = -1;
    std::optional<TWapiContentRange> ContentRange;
    // Whether the answer's body went into the file; an answer without a head may have written some.
    bool Taken = true;
    // How long an error answer asked to wait with Retry-After, at most kRetryAfterMaxMs; -1 when it did not.
    int RetryAfterMs = -1;
    // The partial file's size after the try.
    qint64 FileSize = 0;

    // The file's whole size as the answer tells it (a partial answer's total, a whole answer's
    // length), -1 when it does not.
    qint64 ToldSize() const;
    // Where the answer's body must end in the file (a partial answer's last byte and one, a whole
    // answer's length), -1 when it does not say.
    qint64 ToldEnd() const;

    // The try that ended in anOutcome, with the partial file at aFileSize.
    static TQuonTryAnswer Read(const Ref<YWapiOutcome>& anOutcome, qint64 aFileSize, const QDateTime& aNow);

    static constexpr int kRetryAfterMaxMs = 5 * 60 * 1000;
    // A Retry-After value, seconds or an HTTP date, as milliseconds after aNow; -1 when unreadable.
    static int ReadRetryAfterMs(const QString& aValue, const QDateTime& aNow);
    // How an HTTP error status other than 401 ends a try.
    static TQuonTryEnd EndOfStatus(int aStatusCode);
};
