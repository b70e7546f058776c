#include "Vell.h"

#include <unistd.h>

quint32 CurrentThreadId()
{
    return quint32(gettid());
}

// The process's first thread carries the process id; it is the thread that runs the application.
quint32 MainThreadId()
{
    return quint32(getpid());
}
