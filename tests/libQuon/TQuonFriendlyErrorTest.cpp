/*
 * Tests the error object shown to the user, which joins an identifier, a title, a solution and a
 * list of technical details, and the helper functions that prepare its texts. The object can be
 * created from separate parts or from one text that holds title and solution divided by a bar,
 * with values filled in afterwards. Bad arguments fail assertions and raise no exceptions. The
 * helpers name the identifiers, build the HTML hint for downloading from the web, highlight a text
 * and put a cause in front of the details.
 */
#include "TQuonFriendlyError.h"

#include "Quon.h"
#include "QuonTestSupport.h"
#include "TVellStringList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(TQuonFriendlyErrorTest, KeepsItsPartsAndTheVeryListOfTechnicalDetails)
{
    const Ref<YVellStringList> details = TVellStringList::CreateWithItems({NullableString("Status 500")});
    const Ref<YQuonFriendlyError> error = TQuonFriendlyError::Create(
        eiAccessDenied, QStringLiteral("Chyba"), QStringLiteral("Skúste <b>znova</b>"), details);

    EXPECT_EQ(error->Identifier(), eiAccessDenied);
    EXPECT_EQ(error->Title(), "Chyba");
    EXPECT_EQ(error->Solution(), "Skúste <b>znova</b>");
    // The error refers to the caller's list and does not copy it.
    EXPECT_TRUE(error->TechDetails()->IsIdentical(details.Get()));
    EXPECT_EQ(error->Info(),
        "<TQuonFriendlyError: Identifier=AccessDenied, Title=\"Chyba\", Solution=\"Skúste <b>znova</b>\", "
        "TechDetails="
            + details->Info() + ">");
}

// The text is split before the values go in: a "|" in a value is part of the solution, and the
// values keep their spaces.
TEST(TQuonFriendlyErrorTest, TitledSolutionIsSplitAtTheBarBeforeTheValuesGoIn)
{
    // Spaces and tabs around both halves are trimmed before the value goes in. In the last row "
    // Title |  %s " becomes "Title" and "%s", and the value " | " then replaces "%s" unchanged.
    // Filling in first would produce a second bar, which the contract below forbids.
    const struct {
        QString TitledSolution;
        QString Value;
        QString Title;
        QString Solution;
    } cases[] = {
        {"  Title \t| Solution  ", {}, "Title", "Solution"},
        {"Title|Folder %s is not empty", "<b>a|b</b>", "Title", "Folder <b>a|b</b> is not empty"},
        {" Title |  %s ", " | ", "Title", " | "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.TitledSolution.toStdString());
        const Ref<YVellStringList> details = TVellStringList::Create();
        // One value is passed for each row. In the first row it is a null string and the text has
        // no "%s", so it leaves no trace in the solution.
        const Ref<YQuonFriendlyError> error
            = TQuonFriendlyError::Create(eiServiceUnavailable, c.TitledSolution, details, {c.Value});

        EXPECT_EQ(error->Identifier(), eiServiceUnavailable);
        EXPECT_EQ(error->Title(), c.Title);
        EXPECT_EQ(error->Solution(), c.Solution);
        EXPECT_TRUE(error->TechDetails()->IsIdentical(details.Get()));
    }
}

TEST(TQuonFriendlyErrorTest, ContractViolationsFailTheAssertion)
{
    const Ref<YVellStringList> details = TVellStringList::Create();
    const QString title = QStringLiteral("Title");
    const QString solution = QStringLiteral("Solution");
    EXPECT_TRUE(
        FailsAssertion([&] { TQuonFriendlyError::Create(eiCommunicationError, QString(), solution, details); }));
    EXPECT_TRUE(FailsAssertion([&] { TQuonFriendlyError::Create(eiCommunicationError, title, QString(), details); }));
    EXPECT_TRUE(FailsAssertion([&] { TQuonFriendlyError::Create(eiCommunicationError, title, solution, nullptr); }));

    // The combined text needs exactly one bar with something on both sides. The last text fails
    // because its solution is empty once trimmed.
    for (const char* titledSolution : {"Title without solution", "Title|Solution|More", "|Solution", "Title| "})
        EXPECT_TRUE(FailsAssertion([&] {
            TQuonFriendlyError::Create(eiCommunicationError, QString::fromUtf8(titledSolution), details);
        })) << titledSolution;
}

TEST(TQuonFriendlyErrorTest, ErrorIdNames)
{
    // The names are compared literally, as they are not always the enumerator without its prefix:
    // eiProxyAuthorizationError gives "ProxyServerAuthorizationError".
    const std::pair<TQuonErrorId, const char*> names[] = {
        {eiCommunicationError, "CommunicationError"},
        {eiProxyAuthorizationError, "ProxyServerAuthorizationError"},
        {eiServiceUnavailable, "ServiceUnavailable"},
        {eiAccessDenied, "AccessDenied"},
        {eiDownloadUnavailable, "DownloadUnavailable"},
        {eiSaveFilesError, "SaveFilesError"},
    };
    for (const auto& [identifier, name] : names)
        EXPECT_EQ(ErrorIdName(identifier), name);
    // Relies on eiSaveFilesError being the last enumerator. An identifier added after it needs a
    // row in the table and must take its place here.
    EXPECT_TRUE(FailsAssertion([] { ErrorIdName(TQuonErrorId(eiSaveFilesError + 1)); }));
}

TEST(TQuonFriendlyErrorTest, WebDownloadHintLinksTheInstancesDownloadPageShownAsItsWebSiteHost)
{
    // The address and the host come from the same functions that the hint is meant to use, so this
    // checks the wording and which of the two is the link target and which the visible text.
    for (const TQuonBrumo brumo : {qbCZ, qbSK})
        EXPECT_EQ(WebDownloadHint(brumo),
            "Ak sa vám nedarí pripojenie pomocou tohto sprievodcu, môžete program stiahnuť aj priamo z webových "
            "stránok. Pre stiahnutie programu priamo z webu kliknite na <a href=\""
                + WebDownloadUrl(brumo) + "\">" + WebSiteHost(brumo) + "</a>.")
            << BrumoName(brumo).toStdString();
    EXPECT_TRUE(WebDownloadUrl(qbSK).endsWith("/sk/upgrade"));
}

TEST(TQuonFriendlyErrorTest, HighlightHtmlEscapesTheTextAndColoursIt)
{
    // The ampersand, quotes and angle brackets become entities, while the backslash and the colon
    // stay. The font tag itself must not be escaped, so it has to be added after the text was
    // escaped.
    EXPECT_EQ(HighlightHtml(QStringLiteral("C:\\Tom & \"Jerry\" <new>")),
        "<font color=\"#0000A4\">C:\\Tom &amp; &quot;Jerry&quot; &lt;new&gt;</font>");
}

TEST(TQuonFriendlyErrorTest, TechDetailsWithCauseIsANewListThatStartsWithTheCause)
{
    const Ref<YVellStringList> details
        = TVellStringList::CreateWithItems({NullableString("POST /GetProducts"), NullableString("200 OK")});
    const Ref<YVellStringList> result = TechDetailsWithCause(QStringLiteral("EJsonReadingError: No Company"), details);

    EXPECT_EQ(result->JoinedBy("\n"), "EJsonReadingError: No Company\nPOST /GetProducts\n200 OK");
    // The caller's list still has its two lines; the cause went into the new list only.
    EXPECT_EQ(details->Count(), 2);
}
