#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <utility>
#include <vector>

// The user's home (HOME, with the desktop in it), configuration (XDG_CONFIG_HOME, empty, so the
// desktop is HOME/Desktop), cache (XDG_CACHE_HOME) and temporary folder (TMPDIR) in a folder of the
// test's own while this lives; the variables are put back at the end.
class TTestHome
{
public:
    TTestHome();
    ~TTestHome();
    TTestHome(const TTestHome&) = delete;
    TTestHome& operator=(const TTestHome&) = delete;

    // Each with its separator, like the program's own paths; the desktop is made.
    QString DesktopPath() const;
    QString TempPath() const;
    // The program's download cache in the home's cache.
    QString DownloadCachePath() const;

private:
    QTemporaryDir fRoot;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> fPrevious;
};
