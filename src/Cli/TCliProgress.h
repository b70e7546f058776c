#pragma once

#include <QString>
#include <functional>

// The progress of a download on standard error: one line redrawn with a bar on a terminal, plain
// lines otherwise (at each file and each tenth of the whole, or of every 10 MB when the size is not
// known).
class TCliProgress
{
public:
    using TWrite = std::function<void(const QString& aText)>;

    TCliProgress(bool aTerminal, TWrite aWrite);

    // aSize is 0 when the total is not known; see DownloadFiles.
    void Report(const QString& aFileName, qint64 aSize, qint64 aPosition);
    // The connection broke; the download tries again (aTry from 1).
    void Retrying(int aTry);
    // Ends the terminal's progress line.
    void Finish();

private:
    QString Line(const QString& aFileName, qint64 aSize, qint64 aPosition) const;

    const bool fTerminal;
    const TWrite fWrite;
    QString fFileName;
    qint64 fStep = -1;
    bool fLineOpen = false;
};
