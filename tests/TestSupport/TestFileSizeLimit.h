#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, no file of the process may grow beyond aBytes: a write past the limit fails as on
// a full disk (EFBIG) instead of ending the process. The previous limit is put back at the end.
class TTestFileSizeLimit
{
public:
    explicit TTestFileSizeLimit(rlim_t aBytes)
    {
        fPreviousAction = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &fPreviousLimit);
        rlimit limit = fPreviousLimit;
        limit.rlim_cur = aBytes;
        fApplied = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~TTestFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &fPreviousLimit);
        std::signal(SIGXFSZ, fPreviousAction);
    }
    TTestFileSizeLimit(const TTestFileSizeLimit&) = delete;
    TTestFileSizeLimit& operator=(const TTestFileSizeLimit&) = delete;

    bool Applied() const { return fApplied; }

private:
    rlimit fPreviousLimit{};
    void (*fPreviousAction)(int) = SIG_DFL;
    bool fApplied = false;
};
