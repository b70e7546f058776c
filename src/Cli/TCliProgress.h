#pragma once

#include "TQuonProgressPacer.h"
#include "TQuonTransferRate.h"
#include "YQuonSession.h"

#include <QString>
#include <functional>

// The progress of a download on standard error: one line redrawn with a bar on a terminal, plain
// lines otherwise (at each file and each tenth of the whole, or of every 10 MB when the size is not
// known), each with the speed and the time left once they are known. The terminal's line is drawn at
// most 25 times a second, but always for a file's first report, for the end of the download and after
// a broken connection.
class TCliProgress
{
public:
    using TWrite = std::function<void(const QString& aText)>;

    static constexpr qint64 kDrawIntervalMs = 40;

    // aClock paces the terminal's line (see TQuonProgressPacer) and measures the speed.
    TCliProgress(bool aTerminal, TWrite aWrite, TQuonProgressPacer::TClock aClock = nullptr);

    // aSize is 0 when the total is not known; see DownloadFiles.
    void Report(const QString& aFileName, qint64 aSize, qint64 aPosition);
    // The connection broke; the download tries again (aTry from 1).
    void Retrying(int aTry, TQuonRetryReason aReason);
    // Ends the terminal's progress line.
    void Finish();

private:
    QString Line(const QString& aFileName, qint64 aSize, qint64 aPosition) const;

    const bool fTerminal;
    const TWrite fWrite;
    TQuonProgressPacer fPacer;
    TQuonTransferRate fRate;
    QString fFileName;
    QString fDrawnFileName;
    qint64 fStep = -1;
    bool fLineOpen = false;
    // The length of the line drawn last, which the next one covers.
    qsizetype fDrawnLength = 0;
};
