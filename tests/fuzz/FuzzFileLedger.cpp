// The judgment of a file's tries by its ledger, over any sequence of answers: whatever the server
// answers, a file is never complete unless it reached its size, progress never passes the size, a
// refused link is renewed only after progress, and the tries end.

#include "FuzzSupport.h"
#include "TQuonFileLedger.h"

#include <algorithm>
#include <iterator>

namespace {

// Reads fixed-width numbers off the input; past its end, zeros.
class TInput
{
public:
    TInput(const uint8_t* aData, size_t aSize)
        : fData(aData)
        , fSize(aSize)
    { }

    bool AtEnd() const { return fPosition >= fSize; }
    uint32_t Next(int aBytes)
    {
        uint32_t value = 0;
        for (int i = 0; i < aBytes; ++i)
            value = value << 8 | (fPosition < fSize ? fData[fPosition++] : 0);
        return value;
    }
    // A size: mostly small, sometimes up to 2^40, -1 for none.
    qint64 Size()
    {
        const uint32_t kind = Next(1) % 8;
        if (kind == 0)
            return -1;
        const qint64 value = Next(3);
        return kind == 7 ? value << 16 : value;
    }

private:
    const uint8_t* const fData;
    const size_t fSize;
    size_t fPosition = 0;
};

TQuonTryAnswer NextAnswer(TInput& anInput)
{
    TQuonTryAnswer answer;
    answer.End = TQuonTryEnd(anInput.Next(1) % (teCanceled + 1));
    static const int kStatuses[] = {200, 206, 203, 416, 503};
    answer.StatusCode = kStatuses[anInput.Next(1) % std::size(kStatuses)];
    answer.ContentLength = anInput.Size();
    if (anInput.Next(1) % 2) {
        TWapiContentRange range;
        range.First = std::max(qint64(0), anInput.Size());
        range.Last = range.First + std::max(qint64(0), anInput.Size());
        range.Total = anInput.Size();
        if (range.Total < 0 || range.Last < range.Total)
            answer.ContentRange = range;
    }
    answer.Taken = anInput.Next(1) % 2;
    answer.FileSize = std::max(qint64(0), anInput.Size());
    return answer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    TInput input(aData, aSize);
    const qint64 linkSize = input.Size();
    TQuonFileLedger ledger(linkSize, std::max(qint64(0), input.Size()), input.Next(1) % 2);
    // Each try that does not end the file counts a pause, brings progress or spends an earned
    // renewal: with pauses bounded and progress bounded by the size, the tries end.
    while (!input.AtEnd()) {
        TQuonTryAnswer answer = NextAnswer(input);
        // The body file never grows past a size known when the try began.
        if (ledger.Size() >= 0)
            answer.FileSize = std::min(answer.FileSize, ledger.Size());
        const TQuonJudgment judgment = ledger.Judge(answer);
        const TQuonFileLedger& next = judgment.Ledger;
        FuzzRequire(linkSize < 0 || next.Size() == linkSize, "the link's size is the file's");
        FuzzRequire(ledger.Size() < 0 || next.Size() == ledger.Size(), "a known size stays");
        FuzzRequire(next.Size() < 0 || next.Furthest() <= next.Size(), "progress never passes the size");
        const qint64 kept = ledger.Size() < 0 && next.Size() >= 0 ? std::min(ledger.Furthest(), next.Size())
                                                                  : ledger.Furthest();
        FuzzRequire(next.Furthest() >= kept, "the furthest point never goes back, but to a size learned");
        FuzzRequire(next.Pauses() <= TQuonFileLedger::kPausesMax, "pauses are bounded");
        switch (judgment.Action) {
        case taComplete:
            FuzzRequire(next.Size() < 0 || answer.FileSize == next.Size(), "complete only at the size");
            FuzzRequire(!judgment.Restart, "a complete file stays");
            return 0;
        case taGoOn:
            FuzzRequire(next.Furthest() - ledger.Furthest() >= next.ProgressMin() || next.Furthest() == next.Size(),
                "going on at once only after progress");
            FuzzRequire(next.Pauses() == 0, "progress ends the pauses");
            break;
        case taPause:
            FuzzRequire(next.Pauses() == ledger.Pauses() + 1, "each pause counts");
            break;
        case taRenew:
            FuzzRequire(ledger.RenewalEarned() && !next.RenewalEarned(), "a renewal only after progress");
            break;
        case taFail:
            FuzzRequire(judgment.Fault != ffNone, "a failure has its reason");
            return 0;
        case taCancel:
            return 0;
        }
        FuzzRequire(judgment.Fault != ffNone, "an incomplete file has its reason");
        ledger = next;
    }
    return 0;
}
