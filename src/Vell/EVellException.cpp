/*
 * Takes a message as given or formats it first; only the second form interprets placeholders.
 */
#include "EVellException.h"

#include "Vell.h"

EVellException::EVellException(const QString& aMessage)
    : EException(aMessage)
{ }

EVellException::EVellException(const QString& aFormat, std::initializer_list<TVellFormatArgument> anArguments)
    : EException(FormatWithObjects(aFormat, anArguments))
{ }
