#pragma once

#include "TQuonTryAnswer.h"

// What a try means for the file's download.
enum TQuonTryAction {
    // The file is whole.
    taComplete,
    // The try brought the file further: the next one at once.
    taGoOn,
    // The try brought the file no further: the next one after a pause.
    taPause,
    // The link was refused: fresh links may go on.
    taRenew,
    taFail,
    taCancel
};

// Why a file is not (yet) complete after a try.
enum TQuonFileFault {
    ffNone,
    // The connection failed, broke or stalled, or the server was busy.
    ffBroken,
    // Answers ended before the file was whole, or did not continue it.
    ffIncomplete,
    // Answers told or brought another size than the file's.
    ffWrongSize,
    // The link was refused.
    ffRefused,
    // An error that trying again does not cure.
    ffFailed
};

struct TQuonJudgment;

// What a download knows of one of its files, kept across all its tries, restarts and renewals: the
// size the file must reach, the furthest point it reached, the pauses taken in a row and whether a
// renewal of the links was earned. Every decision about the file is Judge's, a function of the
// ledger and the try's answer alone.
//
// Progress is only bytes beyond the furthest point, never beyond the size, and counts when it is at
// least ProgressMin bytes or reaches the size: a try without progress is followed by a pause, and the
// one after kPausesMax pauses in a row ends the file. A refused link is renewed only after progress
// since the last renewal. So a file of S bytes ends after at most 16 + S / kProgressMin tries with
// progress, each followed by at most kPausesMax + 1 without.
class TQuonFileLedger
{
public:
    static constexpr int kPausesMax = 6;
    static constexpr qint64 kProgressMin = 64 * 1024;

    // aLinkSize: the link's size, -1 when it has none. aReceived: the bytes of the file that an
    // earlier download left. aRenewable: whether refused links can be renewed.
    TQuonFileLedger(qint64 aLinkSize, qint64 aReceived, bool aRenewable);

    // The size the file must reach: the link's, else the first one an answer told; -1 while unknown.
    qint64 Size() const { return fSize; }
    qint64 Furthest() const { return fFurthest; }
    // The pauses taken since the last progress.
    int Pauses() const { return fPauses; }
    bool RenewalEarned() const { return fRenewalEarned; }
    // The least progress that counts: kProgressMin, or a sixteenth of a smaller file.
    qint64 ProgressMin() const;

    TQuonJudgment Judge(const TQuonTryAnswer& anAnswer) const;
    // The ledger of the renewed link of aLinkSize; the file begins again (rRestart) when the size
    // changed. The furthest point stays, up to the new size, so that a service that changes sizes
    // earns little.
    TQuonFileLedger Renewed(qint64 aLinkSize, bool& rRestart) const;

private:
    // The judgment of a try that did not complete the file, by the progress it brought.
    TQuonJudgment Progressed(const TQuonTryAnswer& anAnswer, TQuonFileFault aFault) const;
    TQuonJudgment Unproductive(TQuonFileFault aFault, bool aRestart = false) const;
    TQuonJudgment WrongSize(const TQuonTryAnswer& anAnswer) const;

    qint64 fSize;
    qint64 fFurthest;
    int fPauses = 0;
    bool fRenewable;
    bool fRenewalEarned = true;
};

// How a try ends for its file, and the ledger after it.
struct TQuonJudgment {
    TQuonTryAction Action;
    // Why the file is not complete; ffNone when it is, or for a cancel.
    TQuonFileFault Fault;
    // The file begins again from its first byte.
    bool Restart;
    TQuonFileLedger Ledger;
};
