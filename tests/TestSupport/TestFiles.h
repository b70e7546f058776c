#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

// The access bits of a file or folder (0600, 0755, ...); -1 when there is nothing at aPath.
inline int FileMode(const QString& aPath)
{
    struct stat status { };
    return ::stat(QFile::encodeName(aPath).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

// What the file at aPath holds; empty when it cannot be read.
inline QByteArray FileContent(const QString& aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names of the entries of aFolder, hidden ones too, sorted.
inline QStringList EntriesOf(const QString& aFolder)
{
    return QDir(aFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The process's file creation mask set for its lifetime, so that what a test expects of new files
// does not depend on the mask it was started with.
class ScopedUmask
{
public:
    explicit ScopedUmask(mode_t aMask)
        : fPrevious(::umask(aMask))
    { }
    ~ScopedUmask() { ::umask(fPrevious); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t fPrevious;
};
