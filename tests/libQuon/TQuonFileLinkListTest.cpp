/*
 * Builds lists of file links from JSON arrays and checks their order, total size, search by file
 * name and copying. The array goes through Json() into TQuonFileLinkList::Create, and the tests
 * then look at the finished list or at the text of the exception that stopped it. An unsuitable
 * element raises an exception, whereas an object in place of the array fails an assertion, so the
 * two need different helpers.
 */
#include "TQuonFileLinkList.h"
#include "QuonTestSupport.h"
#include "TestSupport.h"

namespace {

// Turns the optional total into text so that one table column can hold both outcomes. A sum of
// zero gives "0" and so stays distinct from a missing sum, which gives "none".
QString TotalSizeText(const char* aJson)
{
    return TQuonFileLinkList::Create(Json(aJson))
        ->TotalSize()
        .ToString([](qint64 aSize) { return QString::number(aSize); }, QStringLiteral("none"));
}

} // namespace

TEST(TQuonFileLinkListTest, ReadsEveryLinkInOrder)
{
    const Ref<YQuonFileLinkList> links = TQuonFileLinkList::Create(
        Json(R"([{"Url":"https://example.test/b.cab"},{"Url":"https://example.test/a.exe"}])"));
    // Stops the test when the count is wrong, because the Items calls below need both elements.
    ASSERT_EQ(links->Count(), 2);
    EXPECT_EQ(links->Items(0)->FileName(), QStringLiteral("b.cab"));
    EXPECT_EQ(links->Items(1)->FileName(), QStringLiteral("a.exe"));
    EXPECT_TRUE(TQuonFileLinkList::Create(Json("[]"))->IsEmpty());
}

TEST(TQuonFileLinkListTest, ReadingErrors)
{
    EXPECT_EQ(
        ErrorOf<EException>([] { TQuonFileLinkList::Create(Json(R"([{"Url":"https://example.test/a.exe"},5])")); }),
        QStringLiteral("EJsonReadingError: Object expected but number read"));
    // One bad link spoils the whole list: the first element is fine, yet Create raises the error
    // of the second.
    EXPECT_EQ(ErrorOf<EException>([] {
        TQuonFileLinkList::Create(Json(R"([{"Url":"https://example.test/a.exe"},{"Url":"https://example.test/"}])"));
    }),
        QStringLiteral(
            "EQuonInvalidBrumoResponse: File URL \"https://example.test/\" does not contain valid file name"));
    EXPECT_TRUE(FailsAssertion([] { TQuonFileLinkList::Create(Json("{}")); }));
}

TEST(TQuonFileLinkListTest, TotalSize)
{
    // A total exists only when each link has a size: 10 + 20 + 30 gives 60, but one missing or
    // null Size gives "none". The empty list has no link without a size, so its total is 0.
    const struct {
        const char* json;
        const char* total;
    } cases[] = {
        {R"([{"Url":"https://t/a","Size":10},{"Url":"https://t/b","Size":20},{"Url":"https://t/c","Size":30}])", "60"},
        {R"([{"Url":"https://t/a","Size":10},{"Url":"https://t/b"},{"Url":"https://t/c","Size":30}])", "none"},
        {R"([{"Url":"https://t/a","Size":10},{"Url":"https://t/b","Size":null}])", "none"},
        {R"([{"Url":"https://t/a"}])", "none"},
        {"[]", "0"},
        {R"([{"Url":"https://t/a","Size":0}])", "0"},
        // The sum goes beyond 32 bits.
        {R"([{"Url":"https://t/a","Size":2147483647},{"Url":"https://t/b","Size":2147483647}])", "4294967294"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TotalSizeText(c.json), QString::fromUtf8(c.total)) << c.json;
}

TEST(TQuonFileLinkListTest, ContainsLinkWithFileNameIgnoresLetterCase)
{
    const Ref<YQuonFileLinkList> links
        = TQuonFileLinkList::Create(Json(R"([{"Url":"https://t/x/setup.exe?v=1"},{"Url":"https://t/Žiadosť.PDF"}])"));
    // The whole file name has to match, without the query and without the folder before it. Letter
    // case is ignored beyond ASCII too, so "žiadosť.pdf" finds "Žiadosť.PDF".
    const struct {
        const char* fileName;
        bool contained;
    } cases[] = {
        {"setup.exe", true},
        {"SETUP.EXE", true},
        {"žiadosť.pdf", true},
        {"setup", false},
        {"setup.exe?v=1", false},
        {"x/setup.exe", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(links->ContainsLinkWithFileName(QString::fromUtf8(c.fileName)), c.contained) << c.fileName;
    EXPECT_FALSE(TQuonFileLinkList::Create(Json("[]"))->ContainsLinkWithFileName(QStringLiteral("setup.exe")));
}

TEST(TQuonFileLinkListTest, CopyIsANewListOfTheSameLinks)
{
    const Ref<YQuonFileLinkList> links
        = TQuonFileLinkList::Create(Json(R"([{"Url":"https://t/a.exe"},{"Url":"https://t/b.cab"}])"));
    const Ref<YQuonFileLinkList> copy = CopyOf<YQuonFileLinkList>(links);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->IsIdentical(links.Get()));
    EXPECT_EQ(copy->ClassName(), QStringLiteral("TQuonFileLinkList"));
    ASSERT_EQ(copy->Count(), 2);
    // The copy is shallow: the list object is new, but its elements are the same link objects.
    EXPECT_TRUE(copy->Items(1)->IsIdentical(links->Items(1).Get()));
    // Removing from the copy must leave the source at two links, which shows that they do not
    // share their storage.
    copy->Remove(0);
    EXPECT_EQ(links->Count(), 2);
}
