/*
 * Checks the free functions that the message dialog rests on: turning a result name into a modal
 * result, deciding by its scheme whether a link may be opened, and giving the captions and results
 * of buttons and dialog kinds. Tables of input and expected output cover the odd spellings.
 */
#include "MessageDialog.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(MessageDialogTest, ClosedlgNamesGiveModalResults)
{
    // Case and surrounding spaces are ignored and a number stands for itself. An unknown or empty
    // name gives mrNone, the same as the name mrNone, so callers cannot tell these apart.
    const struct {
        const char* Name;
        int Result;
    } cases[] = {
        {"mrOK", mrOk},
        {"mrok", mrOk},
        {"  MRRETRY ", mrRetry},
        {"mrCancel", mrCancel},
        {"mrYesToAll", mrYesToAll},
        {"mrNoToAll", mrNoToAll},
        {"17", 17},
        {"mrNone", mrNone},
        {"mrBogus", mrNone},
        {"", mrNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModalResultOfName(QString::fromLatin1(c.Name)), c.Result) << c.Name;
}

TEST(MessageDialogTest, OnlyWebAndMailLinksAreSafe)
{
    const struct {
        const char* Link;
        bool Safe;
    } cases[] = {
        {"https://www.example.sk/download", true},
        {"HTTP://www.example.sk", true},
        {"mailto:podpora@example.sk", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"x-custom-handler://run?program=calc", false},
        {"smb://server/share", false},
        {"www.example.sk", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSafeWebLink(QString::fromLatin1(c.Link)), c.Safe) << c.Link;
}

TEST(MessageDialogTest, ButtonsHaveTheirCaptionsAndResults)
{
    const TButtonCaptions captions = DefaultButtonCaptions();
    EXPECT_EQ(captions[mbOK], QStringLiteral("&OK"));
    EXPECT_EQ(captions[mbCancel], QStringLiteral("&Storno"));
    EXPECT_EQ(captions[mbNoToAll], QStringLiteral("Nie pre všetkých"));
    EXPECT_EQ(ModalResultOf(mbOK), mrOk);
    EXPECT_EQ(ModalResultOf(mbNo), mrNo);
    EXPECT_EQ(ModalResultOf(mbYesToAll), mrYesToAll);
    EXPECT_EQ(DialogTypeCaption(mtWarning), QStringLiteral("Dôležité upozornenie"));
    EXPECT_EQ(DialogTypeCaption(mtCustom), QString());
}
