#pragma once

#include "Vell.h"
#include "YVellEnumerator.h"

// How JoinInfos lays its elements out: on one line, or one element a line (optionally with a line
// separator in front of the whole text, or in front and behind).
enum TVellInfoLayout { ilSingleLine, ilMultiLine, ilMultiLineLeading, ilMultiLineEnclosed };

// Joins the Info of each item of anEnumerator ("nil" for nil). At most aMaxCount items are shown
// (NullInteger: all); further ones become one element of the indentation and anEllipsis. In the
// multi-line layouts the item separator is followed by the line separator and every element is
// indented by anIndentChar repeated anIndentCount times. A single element is trimmed of surrounding
// blanks when aTrimSingleItem is set.
QString JoinInfos(const Ref<YVellEnumerator>& anEnumerator, NullableInteger aMaxCount, TVellInfoLayout aLayout,
    QChar anIndentChar, int anIndentCount, const QString& anEllipsis, const QString& aLineSeparator,
    const QString& anItemSeparator, bool aTrimSingleItem);

// The Info of a container: "count: items" between anOpening and aClosing, with at most 10 items
// shown and "..." for the rest; nothing between them when the container is empty.
QString ContainerInfo(
    int aCount, const Ref<YVellEnumerator>& anEnumerator, const QString& anOpening, const QString& aClosing);
