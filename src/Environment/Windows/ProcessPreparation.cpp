#include "EnvironmentStart.h"

#include <QByteArray>

#include <windows.h>

// A thread that has matched a regular expression with Qt's JIT frees the JIT's stack as it ends, in
// a thread-local destructor that crashes with this toolchain's runtime; matching without the JIT
// keeps the threads from having one.
//
// The mutex "Local\Zbernik", held for the process's life, tells the uninstaller that a program of
// Zbernik runs in this session.
void PrepareProcess()
{
    qputenv("QT_ENABLE_REGEXP_JIT", "0");
    CreateMutexW(nullptr, FALSE, L"Local\\Zbernik");
}
