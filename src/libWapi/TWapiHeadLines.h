#pragma once

#include <QByteArray>
#include <QList>

// Collects the header lines libcurl hands over, those of every answer of one request: the refused
// tunnel's and interim ones included. A status line starts a new block; the last block is the
// answer's, and trailers after its end do not count.
class TWapiHeadLines
{
public:
    void Receive(const QByteArray& aLine);
    // The last block: its status line first, each line without its line end.
    const QList<QByteArray>& Lines() const { return fLines; }
    // Whether the last block has ended with its empty line.
    bool Ended() const { return fEnded; }

private:
    QList<QByteArray> fLines;
    bool fEnded = false;
};
