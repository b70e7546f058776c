/*
 * Checks the wizard's message windows by their captions, text and size, the focus a warning gives
 * to a field, and the spinner's turning. A message call returns only after its window closes, so
 * each of these tests first sets up a TTestModalAnswerer, whose answer closes the window, and
 * reads Seen() once the call is back. The exception thrown over from another thread differs: its
 * window opens when the main thread runs its loop, so that test waits for it.
 */
#include "Wizard.h"
#include "EException.h"
#include "TQuonFriendlyError.h"
#include "TVellStringList.h"
#include "TWizardSpinner.h"
#include "TestLoop.h"
#include "TestModal.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTextBrowser>
#include <thread>

TEST(WizardTest, TitledMessageHasABoldTitleAndOneOkButtonForEnterAndEsc)
{
    const TTestModalAnswerer::TAnswer answers[] = {PressEnter, PressEscape, CloseModal};
    // A new answerer for each way of closing, so that Seen() starts empty and its size of 1 proves
    // that one window opened.
    for (const auto& answer : answers) {
        TTestModalAnswerer answerer(answer);
        ShowTitledMessage(mtInformation,
            QStringLiteral("Nie je vybraný žiadny program|Musíte označiť program ktorý chcete stiahnuť."));
        ASSERT_EQ(answerer.Seen().size(), 1u);
        const TModalView& view = answerer.Seen()[0];
        EXPECT_EQ(view.Caption, QStringLiteral("Informácie"));
        EXPECT_EQ(view.Html,
            QStringLiteral("<b>Nie je vybraný žiadny program</b><br>Musíte označiť program ktorý chcete stiahnuť."));
        EXPECT_EQ(view.Buttons, QStringList({"&OK"}));
    }
    // Without a "|" there is no title to split off. The loop's answerers are gone here, so the
    // call has to throw before it opens a window.
    EXPECT_THROW(ShowTitledMessage(mtWarning, QStringLiteral("bez zvislej čiary")), EAssertionFailed);
}

// A value with a "|" (a folder or product name) goes into the text, after the split.
TEST(WizardTest, TitledMessageTakesABarInAValueAsText)
{
    TTestModalAnswerer answerer(PressEnter);
    ShowTitledMessage(mtWarning, QStringLiteral("Priečinok|Priečinok %s nie je prázdny."), {QStringLiteral("a|b")});
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].Html, QStringLiteral("<b>Priečinok</b><br>Priečinok a|b nie je prázdny."));
}

TEST(WizardTest, EditWarningGivesTheFieldTheFocus)
{
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    second->move(0, 30);
    window.show();
    // The first field starts with the focus, so that finding it on the second proves that the
    // warning moved it.
    first->setFocus();
    TTestModalAnswerer answerer(CloseModal);
    ShowEditWarning(second, QStringLiteral("Vyplňte <b>ID používateľa</b>."));
    EXPECT_EQ(answerer.Seen().at(0).Caption, QStringLiteral("Dôležité upozornenie"));
    EXPECT_EQ(window.focusWidget(), second);
    EXPECT_THROW(FocusControl(nullptr), EAssertionFailed);
}

TEST(WizardTest, FriendlyErrorShowsTitleSolutionAndDetails640Wide)
{
    const Ref<YVellStringList> details = TVellStringList::Create();
    for (const char* line : {"Trieda: EWapiError", "URL: https://localhost/", "Stav: 500", "Čas: 1 s", "Pokus: 1"})
        details->Add(QString::fromUtf8(line));
    // The title is followed by one <br>, or by two when the solution has a blank line of its own,
    // as in the second case.
    const struct {
        const char* Solution;
        const char* Html;
    } cases[] = {
        {"Skúste neskôr.", "<b>Server neodpovedá</b><br>Skúste neskôr."},
        {"Skúste neskôr.<br><br>Alebo volajte.",
            "<b>Server neodpovedá</b><br><br>Skúste neskôr.<br><br>Alebo volajte."},
    };
    for (const auto& c : cases) {
        int width = 0;
        QString detailsText;
        // The width and the details are read while the window is open, as its widgets may be gone
        // when ShowFriendlyError() returns.
        TTestModalAnswerer answerer([&](QWidget* aModal) {
            width = aModal->width();
            detailsText = aModal->findChild<QTextBrowser*>()->toPlainText();
            aModal->close();
        });
        ShowFriendlyError(TQuonFriendlyError::Create(
            eiServiceUnavailable, QStringLiteral("Server neodpovedá"), QString::fromUtf8(c.Solution), details));
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_EQ(answerer.Seen()[0].Html, QString::fromUtf8(c.Html));
        EXPECT_EQ(answerer.Seen()[0].Caption, QStringLiteral("Dôležité upozornenie"));
        EXPECT_EQ(width, 640);
        EXPECT_EQ(detailsText.split(u'\n').size(), 5);
        EXPECT_TRUE(detailsText.startsWith(QStringLiteral("Trieda: EWapiError\nURL:")));
    }
}

TEST(WizardTest, EscapedExceptionOfAnotherThreadIsShownOnTheMainThread)
{
    TTestModalAnswerer answerer(CloseModal);
    // join() holds the main thread until the other thread ends, so ShowEscapedException() must not
    // wait there for the window to be shown or closed.
    std::thread([] { ShowEscapedException(EException(QStringLiteral("Niečo sa pokazilo"))); }).join();
    ASSERT_TRUE(answerer.Wait());
    EXPECT_EQ(answerer.Seen()[0].ClassName, QStringLiteral("QMessageBox"));
    EXPECT_EQ(answerer.Seen()[0].Text, QStringLiteral("Niečo sa pokazilo"));
}

TEST(WizardTest, SpinnerTurnsOnlyWhileVisible)
{
    QWidget page;
    auto* spinner = new TWizardSpinner(&page);
    EXPECT_EQ(spinner->size(), QSize(32, 32));
    page.show();
    const int first = spinner->Step();
    EXPECT_TRUE(RunLoopUntil([&] { return spinner->Step() != first; }));
    page.hide();
    const int stopped = spinner->Step();
    // The condition never holds, so the loop runs for its whole time limit and a spinner still
    // turning would change its step.
    RunLoopUntil([] { return false; });
    EXPECT_EQ(spinner->Step(), stopped);
}
