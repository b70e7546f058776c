/*
 * Decides after a try how the download goes on, without touching a file or the network. Judge
 * sorts the answers by how they ended: some ends decide at once, answered and cut ones are first
 * checked against the size, and Progressed measures what was gained and hands a try that gained
 * too little to Unproductive. The methods are const and return the changed ledger as a copy, so
 * the caller has to store it for the next try.
 */
#include "TQuonFileLedger.h"

#include "Vell.h"

#include <algorithm>

// The furthest point is kept between 0 and a known size: 1500 bytes received of a file of 1000
// start it at 1000.
TQuonFileLedger::TQuonFileLedger(qint64 aLinkSize, qint64 aReceived, bool aRenewable)
    : fSize(aLinkSize)
    , fFurthest(std::max(qint64(0), aLinkSize >= 0 ? std::min(aReceived, aLinkSize) : aReceived))
    , fRenewable(aRenewable)
{
    VELL_ASSERT(aLinkSize >= -1);
}

TQuonJudgment TQuonFileLedger::Judge(const TQuonTryAnswer& anAnswer) const
{
    switch (anAnswer.End) {
    case teCanceled:
        return {taCancel, ffNone, false, *this};
    case teFailed:
        return {taFail, ffFailed, false, *this};
    case teRefused: {
        if (!fRenewable || !fRenewalEarned)
            return {taFail, ffRefused, false, *this};
        TQuonFileLedger next = *this;
        // Spends the renewal: a second refusal fails unless a try with enough progress in between
        // earns a new one.
        next.fRenewalEarned = false;
        return {taRenew, ffRefused, false, next};
    }
    case teRangeRefused:
        // Asked for the bytes after the last one: the file arrived whole before.
        if (fSize >= 0 && anAnswer.FileSize == fSize)
            return {taComplete, ffNone, false, *this};
        return Unproductive(fSize >= 0 ? ffWrongSize : ffIncomplete, true);
    case teSpliceRefused:
        return Unproductive(ffIncomplete, true);
    case teBroken:
        return Progressed(anAnswer, ffBroken);
    case teAnswered:
    case teCut:
        break;
    }
    TQuonFileLedger next = *this;
    const qint64 told = anAnswer.ToldSize();
    // A size learned only now bounds what was received before it.
    if (fSize < 0 && told >= 0) {
        next.fSize = told;
        next.fFurthest = std::min(fFurthest, told);
    }
    const qint64 size = next.fSize;
    const qint64 end = anAnswer.ToldEnd();
    if (size >= 0 && ((told >= 0 && told != size) || end > size || anAnswer.FileSize > size))
        return next.WrongSize(anAnswer);
    const bool bodyWhole = anAnswer.End == teAnswered && (end < 0 || anAnswer.FileSize == end);
    // Without a size from the link or an answer, a body that ended with its connection is all there is.
    if (bodyWhole && (size < 0 || anAnswer.FileSize == size)) {
        next.fFurthest = std::max(next.fFurthest, anAnswer.FileSize);
        return {taComplete, ffNone, false, next};
    }
    // At the size, but the body did not end there.
    if (size >= 0 && anAnswer.FileSize == size)
        return next.WrongSize(anAnswer);
    return next.Progressed(anAnswer, ffIncomplete);
}

TQuonJudgment TQuonFileLedger::Progressed(const TQuonTryAnswer& anAnswer, TQuonFileFault aFault) const
{
    const qint64 reached = fSize >= 0 ? std::min(anAnswer.FileSize, fSize) : anAnswer.FileSize;
    if (reached <= fFurthest)
        return Unproductive(aFault);
    TQuonFileLedger next = *this;
    next.fFurthest = reached;
    // The furthest point moves even when the gain is too small to count, so small gains do not add
    // up over several tries. A file of 160000 bytes needs 10000 in one try, unless the try reaches
    // the size.
    if (reached - fFurthest < ProgressMin() && reached != fSize)
        return next.Unproductive(aFault);
    next.fPauses = 0;
    next.fRenewalEarned = true;
    return {taGoOn, aFault, false, next};
}

qint64 TQuonFileLedger::ProgressMin() const
{
    return fSize >= 0 ? std::clamp(fSize / 16, qint64(1), kProgressMin) : kProgressMin;
}

TQuonJudgment TQuonFileLedger::Unproductive(TQuonFileFault aFault, bool aRestart) const
{
    // Six pauses in a row are allowed, so the seventh try without progress fails.
    if (fPauses >= kPausesMax)
        return {taFail, aFault, aRestart, *this};
    TQuonFileLedger next = *this;
    ++next.fPauses;
    return {taPause, aFault, aRestart, next};
}

// What the answer put into the file is not the file's: it begins again.
TQuonJudgment TQuonFileLedger::WrongSize(const TQuonTryAnswer& anAnswer) const
{
    return Unproductive(ffWrongSize, anAnswer.Taken);
}

TQuonFileLedger TQuonFileLedger::Renewed(qint64 aLinkSize, bool& rRestart) const
{
    VELL_ASSERT(aLinkSize >= -1);
    TQuonFileLedger next = *this;
    // A link without a size keeps the known one and the bytes. A size that comes first from a
    // renewed link differs from -1 and so begins the file again.
    rRestart = aLinkSize >= 0 && aLinkSize != fSize;
    if (rRestart) {
        next.fSize = aLinkSize;
        next.fFurthest = std::min(fFurthest, aLinkSize);
    }
    return next;
}
