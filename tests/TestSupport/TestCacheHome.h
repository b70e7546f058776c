#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

// The user's cache (XDG_CACHE_HOME), and with it the download cache, in a folder of the test's own
// while this lives; the variable is put back at the end.
class TTestCacheHome
{
public:
    TTestCacheHome()
        : fPrevious(qgetenv("XDG_CACHE_HOME"))
    {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(fHome.filePath("cache")));
    }
    ~TTestCacheHome() { qputenv("XDG_CACHE_HOME", fPrevious); }
    TTestCacheHome(const TTestCacheHome&) = delete;
    TTestCacheHome& operator=(const TTestCacheHome&) = delete;

    // The folder that holds the cache.
    QString Path() const { return fHome.filePath("cache"); }

private:
    QTemporaryDir fHome;
    const QByteArray fPrevious;
};
