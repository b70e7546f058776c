/*
 * Checks how the infos of a list's items become one text, depending on layout, item limit, indent
 * and separator.
 */
#include "JoinInfos.h"
#include "ContainerTestSupport.h"
#include "TVellList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(JoinInfosTest, LaysTheItemsOutOnOneOrManyLines)
{
    const Ref<YVellList> list = TVellList::CreateWithItems({Int(1), nullptr, Int(3)});
    struct Case {
        NullableInteger maxCount;
        TVellInfoLayout layout;
        QString joined;
    };
    // With a limit of 2 the three items give "1;nil;" and the mark "~" for the rest; a limit of 3
    // fits them all, so no mark appears. NullInteger sets no limit. The two dots are the indent,
    // which the single line leaves out.
    const Case cases[] = {
        {NullInteger, ilSingleLine, "1;nil;3"},
        {2, ilSingleLine, "1;nil;~"},
        {3, ilSingleLine, "1;nil;3"},
        {NullInteger, ilMultiLine, "..1;\n..nil;\n..3"},
        {1, ilMultiLine, "..1;\n..~"},
        {NullInteger, ilMultiLineLeading, "\n..1;\n..nil;\n..3"},
        {NullInteger, ilMultiLineEnclosed, "\n..1;\n..nil;\n..3\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinInfos(list->Enumerator(), c.maxCount, c.layout, '.', 2, "~", "\n", ";", false), c.joined);
}

TEST(JoinInfosTest, TrimsASingleItemOnlyWhenAsked)
{
    const Ref<YVellList> single = TVellList::CreateWithItem(Int(5));
    // The last argument decides whether a lone item loses its indent of four spaces.
    EXPECT_EQ(JoinInfos(single->Enumerator(), NullInteger, ilMultiLine, ' ', 4, "...", "\n", ",", true), "5");
    EXPECT_EQ(JoinInfos(single->Enumerator(), NullInteger, ilMultiLine, ' ', 4, "...", "\n", ",", false), "    5");
    EXPECT_EQ(JoinInfos(TVellList::Create()->Enumerator(), 10, ilSingleLine, ' ', 0, "...", "\n", ",", true), "");
}
