/*
 * Turns objects into text at once, so the argument keeps no pointer to them. A component named
 * poll of class QTimer becomes "<QTimer: Name=poll>".
 */
#include "TVellFormatArgument.h"

#include "Vell.h"

#include <QObject>

TVellFormatArgument::TVellFormatArgument(const YVellObject* anObject)
    : fKind(Kind::Object)
    , fText(anObject ? anObject->Info() : QStringLiteral("nil"))
{ }

TVellFormatArgument::TVellFormatArgument(const QObject* aComponent)
    : fKind(Kind::Object)
{
    fText = aComponent ? QStringLiteral("<%1: Name=%2>")
                             .arg(QString::fromLatin1(aComponent->metaObject()->className()), aComponent->objectName())
                       : QStringLiteral("nil");
}
