/*
 * Checks that a string list keeps null texts as items of their own, joins its items through a
 * template, splits a text into items and can be filled from objects, lists or enumerators. Most
 * results are flattened by TextsOf into a QStringList, so that one comparison covers count, order
 * and content.
 */
#include "TVellStringList.h"
#include "TVellString.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

QStringList TextsOf(const Ref<YVellImmutableStringList>& aList)
{
    QStringList texts;
    // Both bounds are inclusive, so an empty list has to report a last index below its first one
    // for the loop to be skipped.
    for (int i = aList->FirstIndex(); i <= aList->LastIndex(); ++i)
        texts += aList->Items(i);
    return texts;
}

} // namespace

TEST(TVellStringListTest, NullTextIsStoredAsNilItem)
{
    const Ref<YVellStringList> list = TVellStringList::Create();
    EXPECT_EQ(list->First(), NullString);
    EXPECT_EQ(list->Last(), NullString);

    // The list grows from ("a") to ("a", nil) and (nil, "a", nil), then SetItems replaces the
    // middle item with "b".
    list->Add("a");
    list->Add(NullString);
    list->Insert(0, NullString);
    list->SetItems(1, "b");
    EXPECT_EQ(list->Info(), R"((3: nil, "b", nil))");
    EXPECT_EQ(TextsOf(list), (QStringList{NullString, "b", NullString}));
    // The return value is the number of items removed. Both nil items go, which leaves "b" as
    // first and last at once.
    EXPECT_EQ(list->RemoveItemsEqual(NullString), 2);
    EXPECT_EQ(list->First(), "b");
    EXPECT_EQ(list->Last(), "b");
}

TEST(TVellStringListTest, JoinedByPutsEachItemIntoTheTemplate)
{
    const Ref<YVellStringList> list = TVellStringList::CreateWithItems({"a", "b", "c"});
    EXPECT_EQ(list->JoinedBy(", "), "a, b, c");
    EXPECT_EQ(list->JoinedBy("", "<li>%s</li>"), "<li>a</li><li>b</li><li>c</li>");
    EXPECT_EQ(TVellStringList::Create()->JoinedBy(", "), "");
    EXPECT_EQ(TVellStringList::CreateWithItems({"x"})->JoinedBy(", ", "[%s]"), "[x]");
}

TEST(TVellStringListTest, CreateBySeparatingSplitsOutsideQuotes)
{
    struct Case {
        QString text;
        QString separators;
        bool trim;
        QString quotes;
        QStringList items;
    };
    // An empty text gives no items, but a lone separator gives two empty ones. Quoted separators
    // do not split, and the quotes stay in the item; a quote left open runs to the end of the
    // text. Each character of separators splits by itself, as in "|;".
    const Case cases[] = {
        {"", ",", true, "", {}},
        {"a", ",", true, "", {"a"}},
        {"a, b,,c", ",", true, "", {"a", "b", "", "c"}},
        {"a, b,,c", ",", false, "", {"a", " b", "", "c"}},
        {",", ",", false, "", {"", ""}},
        {"x,'y,z'", ",", false, "'", {"x", "'y,z'"}},
        {"x;\"y;z\";'w'", ";", false, "'\"", {"x", "\"y;z\"", "'w'"}},
        {"a,'b", ",", false, "'", {"a", "'b"}},
        {"a|b;c", "|;", false, "", {"a", "b", "c"}},
        {" \tTitle |\r\nText\x01 ", "|", true, "", {"Title", "Text"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextsOf(TVellStringList::CreateBySeparating(c.text, c.separators, c.trim, c.quotes)), c.items)
            << c.text.toStdString();
    }
}

TEST(TVellStringListTest, CreatedFromObjectsOrOtherLists)
{
    const Ref<YVellStringList> source = TVellStringList::CreateWithItems({"a", "b"});
    EXPECT_EQ(TextsOf(TVellStringList::CreateWithItemsFrom(source)), (QStringList{"a", "b"}));
    EXPECT_EQ(TextsOf(TVellStringList::CreateWithItemsFrom(source->ReverseEnumerator())), (QStringList{"b", "a"}));
    EXPECT_EQ(TextsOf(TVellStringList::CreateWithItem(TVellString::Create("c"))), (QStringList{"c"}));
    // A nil object is not skipped but becomes a null item, so the count stays 2.
    EXPECT_EQ(
        TextsOf(TVellStringList::CreateWithItems({TVellString::Create("d"), nullptr})), (QStringList{"d", NullString}));
    EXPECT_EQ(TVellStringList::CreateWithCapacity(5)->Count(), 0);
}
