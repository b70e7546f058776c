#include "EnvironmentStart.h"

#include <QByteArray>

// A thread that has matched a regular expression with Qt's JIT frees the JIT's stack as it ends, in
// a thread-local destructor that crashes with this toolchain's runtime; matching without the JIT
// keeps the threads from having one.
void PrepareProcess()
{
    qputenv("QT_ENABLE_REGEXP_JIT", "0");
}
