/*
 * Builds readable lists from an enumerator: the elements are collected first, then joined, then
 * wrapped in line separators as the layout asks. ContainerInfo uses the single-line form for its
 * short summary.
 */
#include "JoinInfos.h"

#include <QStringList>

QString JoinInfos(const Ref<YVellEnumerator>& anEnumerator, NullableInteger aMaxCount, TVellInfoLayout aLayout,
    QChar anIndentChar, int anIndentCount, const QString& anEllipsis, const QString& aLineSeparator,
    const QString& anItemSeparator, bool aTrimSingleItem)
{
    const bool singleLine = aLayout == ilSingleLine;
    const QString indentation = singleLine ? QString() : QString(anIndentCount, anIndentChar);
    QStringList elements;
    Ref<YVellObject> item;
    while (anEnumerator->Next(item)) {
        // Tested only once a further item has been fetched, so the ellipsis appears just when
        // something is left out: with a maximum of 10, ten items show as ten, eleven as ten and
        // the ellipsis.
        if (aMaxCount != NullInteger && elements.size() == aMaxCount) {
            elements += indentation + anEllipsis;
            break;
        }
        elements += indentation + (item ? item->Info() : QStringLiteral("nil"));
    }
    // This also strips the indentation, and it applies to a lone ellipsis when the maximum is 0.
    if (aTrimSingleItem && elements.size() == 1)
        elements[0] = Trim(elements[0]);

    QString text = elements.join(singleLine ? anItemSeparator : anItemSeparator + aLineSeparator);
    if (aLayout == ilMultiLineLeading || aLayout == ilMultiLineEnclosed)
        text.prepend(aLineSeparator);
    if (aLayout == ilMultiLineEnclosed)
        text.append(aLineSeparator);
    return text;
}

QString ContainerInfo(
    int aCount, const Ref<YVellEnumerator>& anEnumerator, const QString& anOpening, const QString& aClosing)
{
    // Returns before the enumerator is touched, so an empty container gives "[]" for brackets, not
    // "[0: ]".
    if (aCount == 0)
        return anOpening + aClosing;
    const QString items = JoinInfos(
        anEnumerator, 10, ilSingleLine, u' ', 0, QStringLiteral("..."), QString(), QStringLiteral(", "), true);
    return FormatWithObjects("%s%d: %s%s", {anOpening, aCount, items, aClosing});
}
