/*
 * Checks a set of HTTP headers whose names are found in any letter case. Storing under a known
 * name replaces both the value and the spelling, and storing an empty value removes the entry, so
 * the set never reports a header with an empty value here. Merging and copying keep to the same
 * rules. PairsOf turns the set into plain text, so that spelling, values and order are compared at
 * once.
 */
#include "TWapiHeaders.h"

#include "EException.h"
#include "TVellString.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// "Name=Value" of every header, in enumeration order.
QStringList PairsOf(const Ref<YWapiHeaders>& aHeaders)
{
    QStringList pairs;
    const Ref<YVellPairEnumerator> enumerator = aHeaders->PairEnumerator();
    QString name;
    QString value;
    // Next fills both variables and returns false at the end, so an empty set gives an empty list.
    // The Unwrapped arguments ask for plain strings in place of boxed ones.
    while (enumerator->Next(name, TVellString::Unwrapped, value, TVellString::Unwrapped))
        pairs.append(name + u'=' + value);
    return pairs;
}

} // namespace

TEST(TWapiHeadersTest, NamesAreFoundInAnyLetterCaseAndTheLastSpellingWins)
{
    const Ref<YWapiHeaders> headers = TWapiHeaders::Create();
    headers->SetItems(QStringLiteral("Content-Type"), QStringLiteral("text/plain"));
    EXPECT_EQ(headers->Items(QStringLiteral("content-type")), QStringLiteral("text/plain"));
    EXPECT_EQ(headers->Items(QStringLiteral("CONTENT-TYPE")), QStringLiteral("text/plain"));

    headers->SetItems(QStringLiteral("CONTENT-type"), QStringLiteral("application/json"));
    // Still one entry: a second spelling replaces the first and does not stand beside it.
    EXPECT_EQ(headers->Count(), 1);
    EXPECT_EQ(PairsOf(headers), QStringList{QStringLiteral("CONTENT-type=application/json")});
}

TEST(TWapiHeadersTest, AbsentNamesReadAsEmptyAndEmptyValuesRemove)
{
    const Ref<YWapiHeaders> headers = TWapiHeaders::Create();
    // An absent name is no error, so a caller cannot tell it from an empty value.
    EXPECT_EQ(headers->Items(QStringLiteral("X-Missing")), QString());

    // Both the null string and NullString must remove, and the removal uses another letter case
    // than the storing.
    for (const QString& removing : {QString(), NullString}) {
        headers->SetItems(QStringLiteral("X-Token"), QStringLiteral("abc"));
        ASSERT_EQ(headers->Count(), 1);
        headers->SetItems(QStringLiteral("x-token"), removing);
        EXPECT_EQ(headers->Count(), 0) << removing.toStdString();
        EXPECT_EQ(headers->Items(QStringLiteral("X-Token")), QString());
    }

    // An empty value for a name that is not there stores nothing either.
    headers->SetItems(QStringLiteral("X-Other"), QString());
    EXPECT_TRUE(headers->IsEmpty());
}

TEST(TWapiHeadersTest, UpdateFromOverwritesWhateverTheLetterCaseAndKeepsTheRest)
{
    const Ref<YWapiHeaders> headers = TWapiHeaders::Create();
    headers->SetItems(QStringLiteral("Accept"), QStringLiteral("*/*"));
    headers->SetItems(QStringLiteral("User-Agent"), QStringLiteral("agent"));
    const Ref<YWapiHeaders> update = TWapiHeaders::Create();
    update->SetItems(QStringLiteral("accept"), QStringLiteral("x"));
    update->SetItems(QStringLiteral("X-Id"), QStringLiteral("7"));

    // Two headers and two updates with one name in common give three. The shared one takes its
    // value and its spelling from the update.
    headers->UpdateFrom(update);

    EXPECT_EQ(headers->Count(), 3);
    EXPECT_EQ(headers->StoredKey(QStringLiteral("ACCEPT")), QStringLiteral("accept"));
    EXPECT_EQ(headers->Items(QStringLiteral("Accept")), QStringLiteral("x"));
    EXPECT_EQ(headers->Items(QStringLiteral("user-agent")), QStringLiteral("agent"));
    EXPECT_EQ(headers->Items(QStringLiteral("x-id")), QStringLiteral("7"));
    // The source of the update stays as it was.
    EXPECT_EQ(update->Count(), 2);
    EXPECT_THROW(headers->UpdateFrom(nullptr), EAssertionFailed);
}

TEST(TWapiHeadersTest, CopyIsAnIndependentSetOfTheSameClass)
{
    const Ref<YWapiHeaders> headers = TWapiHeaders::Create();
    headers->SetItems(QStringLiteral("Accept"), QStringLiteral("*/*"));
    headers->SetItems(QStringLiteral("X-Id"), QStringLiteral("7"));

    const Ref<YWapiHeaders> copy = CopyOf<YWapiHeaders>(headers);
    ASSERT_TRUE(copy);
    // The copy must be of the header class itself, since a plain dictionary would lose the rules
    // on names and empty values.
    EXPECT_EQ(copy->ClassName(), QStringLiteral("TWapiHeaders"));
    EXPECT_FALSE(copy->IsIdentical(headers.Get()));
    EXPECT_EQ(PairsOf(copy), PairsOf(headers));

    // The copy keeps the rules of the original: case-insensitive names, empty values remove.
    copy->SetItems(QStringLiteral("ACCEPT"), QStringLiteral("text/html"));
    // Removes the second header from the copy only; the original still has both below.
    copy->SetItems(QStringLiteral("x-id"), QString());
    EXPECT_EQ(PairsOf(copy), QStringList{QStringLiteral("ACCEPT=text/html")});
    EXPECT_EQ(headers->Items(QStringLiteral("Accept")), QStringLiteral("*/*"));
    EXPECT_EQ(headers->Items(QStringLiteral("X-Id")), QStringLiteral("7"));
}

TEST(TWapiHeadersTest, InfoIsTheDictionarys)
{
    const Ref<YWapiHeaders> headers = TWapiHeaders::Create();
    EXPECT_EQ(headers->Info(), QStringLiteral("{}"));
    headers->SetItems(QStringLiteral("Accept"), QStringLiteral("*/*"));
    // Entries are numbered from 1, with name and value in quotes.
    EXPECT_EQ(headers->Info(), QStringLiteral("{1: \"Accept\"=\"*/*\"}"));
}
