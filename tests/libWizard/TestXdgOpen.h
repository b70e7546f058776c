#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

// An xdg-open of the test's own, first on PATH while this lives: a shell script that notes the file it
// is asked to open, waits while held, and then ends as told (exit 0 unless told otherwise).
class TTestXdgOpen
{
public:
    TTestXdgOpen();
    ~TTestXdgOpen();
    TTestXdgOpen(const TTestXdgOpen&) = delete;
    TTestXdgOpen& operator=(const TTestXdgOpen&) = delete;

    // The script's last command, such as "exit 3" or "kill -SEGV $$".
    void EndWith(const QString& aCommand);
    // Until Release, a started script waits after it has noted its file.
    void Hold();
    void Release();
    // The files it was asked to open, in order.
    QStringList Opened() const;

private:
    QTemporaryDir fFolder;
    std::optional<QByteArray> fPreviousPath;
};
