/*
 * Matches a host against a wildcard mask in two steps. ReadMask first turns the whole mask into a
 * list of elements, with ReadSet handling the bracketed sets; MatchesMask then walks host and
 * elements side by side. Since reading comes first, an invalid mask raises its error whatever the
 * host is, even an empty one.
 */
#include "ProxyMask.h"

#include "EVellException.h"

#include <QList>
#include <utility>

namespace {

// One character of the host is matched by each element, except by a run, which takes any number.
struct TMaskElement {
    enum TKind { mkCharacter, mkAnyCharacter, mkAnyRun, mkSet };

    // Kind decides which other fields count: Character for mkCharacter, Negated and Ranges for
    // mkSet, none for the two wildcards.
    TKind Kind = mkCharacter;
    QChar Character;
    bool Negated = false;
    QList<std::pair<QChar, QChar>> Ranges;
};

// Characters other than ASCII letters come back unchanged, so for them the second comparison in
// ElementMatches merely repeats the first.
QChar OtherAsciiCase(QChar aCharacter)
{
    const char16_t unit = aCharacter.unicode();
    if (unit >= u'a' && unit <= u'z')
        return QChar(unit - u'a' + u'A');
    if (unit >= u'A' && unit <= u'Z')
        return QChar(unit - u'A' + u'a');
    return aCharacter;
}

bool InRanges(const QList<std::pair<QChar, QChar>>& aRanges, QChar aCharacter)
{
    // Both ends belong to the range; a reversed one such as "z-a" holds nothing.
    for (const auto& [first, last] : aRanges)
        if (aCharacter >= first && aCharacter <= last)
            return true;
    return false;
}

bool ElementMatches(const TMaskElement& anElement, QChar aCharacter)
{
    switch (anElement.Kind) {
    case TMaskElement::mkCharacter:
        return aCharacter == anElement.Character || OtherAsciiCase(aCharacter) == anElement.Character;
    case TMaskElement::mkSet:
        // Negation is applied after both cases are tried, so "[!a]" refuses "a" and "A" alike.
        return (InRanges(anElement.Ranges, aCharacter) || InRanges(anElement.Ranges, OtherAsciiCase(aCharacter)))
            != anElement.Negated;
    case TMaskElement::mkAnyCharacter:
    case TMaskElement::mkAnyRun:
        return true;
    }
    return false;
}

[[noreturn]] void RaiseInvalidMask(const QString& aMask, qsizetype anIndex)
{
    // anIndex counts from 0, the message from 1: for "[]" the fault lies at index 1 and is
    // reported at 2.
    throw EVellError(QStringLiteral("'%s' is an invalid mask at (%d)"), {aMask, anIndex + 1});
}

// Reads the set that begins at rIndex (on its "["); rIndex ends past its "]".
TMaskElement ReadSet(const QString& aMask, qsizetype& rIndex)
{
    TMaskElement set;
    set.Kind = TMaskElement::mkSet;
    ++rIndex;
    if (rIndex < aMask.size() && aMask[rIndex] == u'!') {
        set.Negated = true;
        ++rIndex;
    }
    while (true) {
        // "]" may close the set only after at least one range, and "-" may not stand where a range
        // begins. The size test comes first because the index may already be past the end.
        if (rIndex >= aMask.size() || aMask[rIndex] == u'-' || (aMask[rIndex] == u']' && set.Ranges.isEmpty()))
            RaiseInvalidMask(aMask, rIndex);
        if (aMask[rIndex] == u']') {
            ++rIndex;
            return set;
        }
        const QChar first = aMask[rIndex++];
        // A single character is stored as a range from itself to itself, so InRanges needs no
        // special case.
        QChar last = first;
        if (rIndex < aMask.size() && aMask[rIndex] == u'-') {
            ++rIndex;
            if (rIndex >= aMask.size() || aMask[rIndex] == u']')
                RaiseInvalidMask(aMask, rIndex);
            last = aMask[rIndex++];
        }
        set.Ranges.append({first, last});
    }
}

QList<TMaskElement> ReadMask(const QString& aMask)
{
    QList<TMaskElement> elements;
    qsizetype index = 0;
    while (index < aMask.size()) {
        const QChar character = aMask[index];
        if (character == u'[') {
            // ReadSet has already moved index past the "]", so the increment below must be
            // skipped.
            elements.append(ReadSet(aMask, index));
            continue;
        }
        TMaskElement element;
        if (character == u'*')
            element.Kind = TMaskElement::mkAnyRun;
        else if (character == u'?')
            element.Kind = TMaskElement::mkAnyCharacter;
        else
            element.Character = character;
        elements.append(element);
        ++index;
    }
    return elements;
}

} // namespace

bool MatchesMask(const QString& aHost, const QString& aMask)
{
    const QList<TMaskElement> elements = ReadMask(aMask);
    // Each run first takes nothing; on a mismatch the latest run takes one character more.
    qsizetype element = 0;
    qsizetype position = 0;
    qsizetype runElement = -1;
    qsizetype runEnd = 0;
    while (position < aHost.size()) {
        if (element < elements.size() && elements[element].Kind == TMaskElement::mkAnyRun) {
            // Remembers where to resume after a mismatch. A later run replaces an earlier one,
            // which need not grow again: what lies between them has already matched as early as
            // possible.
            runElement = element++;
            runEnd = position;
        } else if (element < elements.size() && ElementMatches(elements[element], aHost[position])) {
            ++element;
            ++position;
        } else if (runElement >= 0) {
            // For "a.b.com" and "*.com", the run first grows over "a". The dot at 1 then matches
            // but "b" is not "c", so matching restarts at 2 with the run holding "a.", and
            // succeeds once it holds "a.b".
            element = runElement + 1;
            position = ++runEnd;
        } else {
            // Reached on a mismatch, or with host characters left after the last element, when no
            // run can take them.
            return false;
        }
    }
    // Runs left at the end match nothing, so "abc" fits "abc*"; any other element left over means
    // the host was too short.
    while (element < elements.size() && elements[element].Kind == TMaskElement::mkAnyRun)
        ++element;
    return element == elements.size();
}
