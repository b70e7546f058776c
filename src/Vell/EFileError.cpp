/*
 * Builds file errors from a QFileDevice, taking the path and the error text from the device at the
 * moment of the call, so a factory must be called before another operation on the file changes its
 * error.
 */
#include "EFileError.h"

#include <QDir>
#include <QFileDevice>

namespace {

EFileError FileError(const char* aWhat, const QFileDevice& aFile)
{
    // Both arguments go into one arg call, so a "%2" inside a file name is not taken for a
    // placeholder.
    return EFileError(QStringLiteral("Cannot %1 file \"%2\".")
                          .arg(QString::fromLatin1(aWhat), QDir::toNativeSeparators(aFile.fileName())),
        aFile.errorString());
}

} // namespace

EFileError::EFileError(const QString& aMessage, const QString& aReason)
    : EException(aMessage + u' ' + aReason)
    , fReason(aReason)
{ }

EFileError EFileError::CannotCreate(const QFileDevice& aFile)
{
    return FileError("create", aFile);
}

EFileError EFileError::CannotOpen(const QFileDevice& aFile)
{
    return FileError("open", aFile);
}

EFileError EFileError::CannotRead(const QFileDevice& aFile)
{
    return FileError("read", aFile);
}

EFileError EFileError::CannotWrite(const QFileDevice& aFile)
{
    return FileError("write", aFile);
}
