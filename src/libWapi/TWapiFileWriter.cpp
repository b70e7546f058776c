/*
 * Words a failed file operation as an exception; one arg call keeps a "%1" in the path literal.
 */
#include "TWapiFileWriter.h"

#include <QDir>

EBodyFileError TWapiFileWriter::Error(const char* aWhat, const QString& aPath, int anErrorNumber)
{
    return EBodyFileError(QStringLiteral("Cannot %1 file \"%2\". %3")
                              .arg(QString::fromLatin1(aWhat), QDir::toNativeSeparators(aPath), qt_error_string(anErrorNumber)));
}
