/*
 * Keeps an exception's message both as text and as UTF-8 bytes, so the pointer what() returns
 * lives as long as the exception.
 */
#include "EException.h"

#include <QFileInfo>

EException::EException(const QString& aMessage)
    : fMessage(aMessage)
    , fWhat(aMessage.toUtf8())
{ }

void VellAssertionFailure(const QString& aMessage, const char* aFile, int aLine)
{
    const QString file = QFileInfo(QString::fromUtf8(aFile)).fileName();
    throw EAssertionFailed(QStringLiteral("%1 (%2, line %3)").arg(aMessage, file).arg(aLine));
}
