#pragma once

#include <QtGlobal>

#include <cstdio>
#include <sys/resource.h>

// Figures of one download run, as both benchmarks print them.
struct TRun {
    double Seconds = 0;
    qint64 Bytes = 0;
    double PeakMiB = 0;
};

// Peak resident memory in MiB, of this process (RUSAGE_SELF) or of its finished children.
inline double PeakMiB(int aWho)
{
    rusage usage{};
    getrusage(aWho, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

inline void Print(const char* aName, const TRun& aRun)
{
    std::printf("%-24s %7.2f s  %8.1f MiB/s  peak memory %7.1f MiB\n", aName, aRun.Seconds,
        double(aRun.Bytes) / (1024.0 * 1024.0) / aRun.Seconds, aRun.PeakMiB);
}
