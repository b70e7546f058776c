/*
 * Shows the one shared TMessageDialog in many set-ups and checks its layout, keys, links, details
 * and accessible names. ShowModal and Execute return only when the dialog closes, so each test
 * first creates a TTestModalAnswerer whose callback works on the open window, copies what it sees
 * into local variables and closes it. The checks mostly follow after the call has returned. The
 * fixture resets the dialog before each test, and a showing resets it as well, so every showing
 * has to be set up anew.
 */
#include "TMessageDialog.h"
#include "TVellLog.h"
#include "TestAccessibility.h"
#include "TestLogCapture.h"
#include "TestModal.h"
#include "TestSupport.h"
#include "TestUrlRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <cmath>

namespace {

// The layout of a shown dialog, read by the answer before it closes the dialog.
struct TLayout {
    // The size without the window frame, so title bar and borders play no part in the sums.
    QSize Client;
    // Stays a null rectangle when the dialog has no icon; DetailsLabel and Details do the same
    // when there is no title or no details view.
    QRect Image;
    QRect Message;
    // The message's height when it is laid out on one line.
    int OneLineHeight = 0;
    QRect DetailsLabel;
    QRect Details;
    // Buttons and Captions run from left to right and share their indexes; DefaultButton is an
    // index into both, or -1 when no button is the default.
    QList<QRect> Buttons;
    QStringList Captions;
    int DefaultButton = -1;
};

TLayout LayoutOf(QWidget* aModal)
{
    TLayout layout;
    layout.Client = aModal->size();
    if (const auto* image = aModal->findChild<QLabel*>(QStringLiteral("Image")))
        layout.Image = image->geometry();
    const auto* message = aModal->findChild<QLabel*>(QStringLiteral("MessageLabel"));
    layout.Message = message->geometry();
    // At so great a width only the breaks written in the text remain, so a message with <br> is
    // still several lines high. A shown message of just this height was not wrapped.
    layout.OneLineHeight = message->heightForWidth(100000);
    if (const auto* label = aModal->findChild<QLabel*>(QStringLiteral("DetailsLabel")))
        layout.DetailsLabel = label->geometry();
    if (const auto* details = aModal->findChild<QTextBrowser*>())
        layout.Details = details->geometry();
    QList<QPushButton*> buttons = aModal->findChildren<QPushButton*>();
    // findChildren returns the buttons in the order of the object tree, which need not be their
    // order on the screen.
    std::sort(buttons.begin(), buttons.end(), [](auto a, auto b) { return a->x() < b->x(); });
    for (const QPushButton* button : buttons) {
        // The index is taken before the button is appended, so the current size of the list is the
        // place this button is about to get.
        if (button->isDefault())
            layout.DefaultButton = int(layout.Buttons.size());
        layout.Buttons.append(button->geometry());
        layout.Captions.append(button->text());
    }
    return layout;
}

// Shows the dialog as the caller set it up and returns its layout; the dialog is closed by OK or
// by its close box.
TLayout ShowAndMeasure(TMessageDialog& aDialog)
{
    TLayout layout;
    // The answerer must exist before ShowModal is called, as that call blocks until the callback
    // has closed the window.
    TTestModalAnswerer answerer([&layout](QWidget* aModal) {
        layout = LayoutOf(aModal);
        aModal->close();
    });
    aDialog.ShowModal();
    return layout;
}

int MaximumAutomaticWidth()
{
    const int workArea = QGuiApplication::primaryScreen()->availableGeometry().width();
    // Seventy percent of the work area, but at least 700: a width of 1920 gives 1344, while 800
    // would give 560 and is raised to 700.
    return std::max(700, int(std::nearbyint(0.7 * workArea)));
}

class TMessageDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { fDialog.Reset(); }

    // A reference to the shared dialog, not a dialog of the test's own, which is why SetUp has to
    // clear what an earlier test may have left.
    TMessageDialog& fDialog = TheMessageDialog();
};

} // namespace

TEST_F(TMessageDialogTest, ShortMessageMakesTheDialogAsWideAsTheMessageWithTheIcon)
{
    fDialog.SetDialogType(mtWarning);
    fDialog.SetMessageHtml(QStringLiteral("<b>Nesprávne údaje</b><br><br>Vyplňte ID používateľa a heslo, prosím."));
    const TLayout layout = ShowAndMeasure(fDialog);

    EXPECT_EQ(layout.Image.topLeft(), QPoint(15, 13));
    // The icon and a gap of 15 push the message to the right. With an icon 32 wide the space is
    // 47, the message starts at 62 and the dialog is 77 wider than the message.
    const int iconSpace = layout.Image.width() + 15;
    EXPECT_EQ(layout.Message.left(), iconSpace + 15);
    EXPECT_EQ(layout.Client.width(), layout.Message.width() + iconSpace + 30);
    // As wide as the message: no line wraps.
    EXPECT_EQ(layout.Message.height(), layout.OneLineHeight);
    // The message is taller than the icon: both start near the top, the buttons 13 above the bottom.
    ASSERT_GT(layout.Message.height(), layout.Image.height());
    EXPECT_EQ(layout.Message.top(), 15);
    // A message 64 high gives a dialog of 133: the button takes 95 to 120, which leaves 13 below
    // it and 16 between it and the end of the message at 79.
    EXPECT_EQ(layout.Client.height(), layout.Message.height() + 25 + 18 + 26);
    ASSERT_EQ(layout.Buttons.size(), 1);
    EXPECT_EQ(layout.Buttons[0].size(), QSize(75, 25));
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the 1 added here and in the similar checks below.
    EXPECT_EQ(layout.Buttons[0].bottom() + 1, layout.Client.height() - 13);
}

TEST_F(TMessageDialogTest, TinyMessageTakesTheWidthOfTheButtonRow)
{
    fDialog.SetDialogType(mtConfirmation);
    fDialog.SetMessageText(QStringLiteral("Ďalej?"));
    fDialog.SetButtons({mbYes, mbNo, mbCancel});
    const TLayout layout = ShowAndMeasure(fDialog);

    // Three buttons of 75 with 10 between them, plus 30.
    EXPECT_EQ(layout.Client.width(), 3 * 75 + 2 * 10 + 30);
    EXPECT_EQ(layout.Buttons.first().left(), 15);
    // The icon is taller than one line: the message is centred on it.
    ASSERT_LT(layout.Message.height(), layout.Image.height());
    // With an icon 32 high and a line of 16 the message starts at 15 + 8 = 23. The line above
    // makes sure that the icon really is the taller one, or the sum would not apply.
    EXPECT_EQ(layout.Message.top(), 15 + (layout.Image.height() - layout.Message.height()) / 2);
    EXPECT_EQ(layout.Client.height(), layout.Image.height() + 25 + 18 + 26);
}

TEST_F(TMessageDialogTest, CustomKindHasNoIconAndNoCaption)
{
    fDialog.SetDialogType(mtCustom);
    fDialog.SetMessageText(QStringLiteral("Správa bez ikony, ktorá je dlhšia než riadok tlačidiel."));
    // The starting text differs from the expected empty caption, so the check also fails if the
    // callback did not run.
    QString caption = QStringLiteral("unset");
    TLayout layout;
    TTestModalAnswerer answerer([&](QWidget* aModal) {
        caption = aModal->windowTitle();
        layout = LayoutOf(aModal);
        aModal->close();
    });
    fDialog.ShowModal();

    EXPECT_EQ(caption, QString());
    EXPECT_TRUE(layout.Image.isNull());
    // With no icon the message moves to the left margin, and only the two margins of 15 are added
    // to its width.
    EXPECT_EQ(layout.Message.left(), 15);
    EXPECT_EQ(layout.Client.width(), layout.Message.width() + 30);
}

TEST_F(TMessageDialogTest, VeryLongLineStopsAtTheMaximumWidthAndWraps)
{
    fDialog.SetDialogType(mtError);
    // One paragraph of 360 characters without a line break, so any further line comes from
    // wrapping.
    fDialog.SetMessageText(QStringLiteral("Veľmi dlhá správa ").repeated(20));
    const TLayout layout = ShowAndMeasure(fDialog);

    EXPECT_EQ(layout.Client.width(), MaximumAutomaticWidth());
    EXPECT_EQ(layout.Message.right() + 1, layout.Client.width() - 15);
    // Taller than its height on one line means that the text was wrapped instead of cut off.
    EXPECT_GT(layout.Message.height(), layout.OneLineHeight);
    EXPECT_EQ(layout.Client.height(), layout.Message.height() + 25 + 18 + 26);
}

TEST_F(TMessageDialogTest, DetailsMakeTheDialogAtLeast420WideAndTakeTheirPlace)
{
    fDialog.SetDialogType(mtWarning);
    fDialog.SetMessageText(QStringLiteral("Chyba."));
    fDialog.SetDetailsTitleText(QStringLiteral("Podrobnosti pre odborníkov"));
    fDialog.SetDetailsText(QStringLiteral("riadok 1\r\nriadok 2"));
    const TLayout layout = ShowAndMeasure(fDialog);

    // The short message alone would give a narrower dialog; it is the details that raise the width
    // to 420.
    EXPECT_EQ(layout.Client.width(), 420);
    const int contentHeight = std::max(layout.Image.height(), layout.Message.height());
    // Details add 133 to the height. With content 32 high the dialog is 234 high, the title starts
    // at 58 and the view ends at 178, so title and view share 120.
    EXPECT_EQ(layout.Client.height(), contentHeight + 133 + 25 + 18 + 26);
    EXPECT_EQ(layout.DetailsLabel.topLeft(), QPoint(15, contentHeight + 26));
    EXPECT_EQ(layout.DetailsLabel.width(), 420 - 30);
    EXPECT_EQ(layout.Details.left(), 15);
    EXPECT_EQ(layout.Details.width(), 420 - 30);
    EXPECT_EQ(layout.Details.top(), layout.DetailsLabel.bottom() + 1);
    // The place ends 39 above the buttons' share.
    EXPECT_EQ(layout.Details.bottom() + 1, layout.Client.height() - (25 + 18) - 13);
}

TEST_F(TMessageDialogTest, GivenSizesAreKeptAndRaisedOnlyToWhatTheContentNeeds)
{
    fDialog.SetMessageText(QStringLiteral("Krátka správa."));
    fDialog.SetDetailsText(QStringLiteral("podrobnosti"));
    // Both sizes are larger than the content needs, so the dialog must take exactly 500 by 400.
    fDialog.SetWidth(500);
    fDialog.SetHeight(400);
    TLayout layout = ShowAndMeasure(fDialog);
    EXPECT_EQ(layout.Client, QSize(500, 400));
    // Without a title the view fills the place.
    const int contentHeight = std::max(layout.Image.height(), layout.Message.height());
    // The view starts where the title would have stood and grows with the given height: at 400 it
    // ends at 344.
    EXPECT_EQ(layout.Details.top(), contentHeight + 26);
    EXPECT_EQ(layout.Details.bottom() + 1, 400 - 43 - 13);

    // The first showing has reset the dialog, so the text and width are set again. The details are
    // gone as well, which is why the expected height has no 133 in it.
    fDialog.SetMessageText(QStringLiteral("Krátka správa."));
    fDialog.SetWidth(500);
    // Too low for the content, so it is raised: an icon of 32 as the tallest part gives 32 + 43 +
    // 26 = 101.
    fDialog.SetHeight(20);
    layout = ShowAndMeasure(fDialog);
    EXPECT_EQ(layout.Client.height(), std::max(layout.Image.height(), layout.Message.height()) + 43 + 26);
}

TEST_F(TMessageDialogTest, ButtonsComeInTheirOrderCentredWithWidthsFromTheirCaptions)
{
    fDialog.SetMessageText(QStringLiteral("Prepísať súbory?"));
    // The buttons are named out of order on purpose. The row comes out as OK, Yes, No to all,
    // Cancel, and mbHelp gets no button.
    fDialog.SetButtons({mbCancel, mbNoToAll, mbYes, mbOK, mbHelp});
    fDialog.SetWidth(600);
    const TLayout layout = ShowAndMeasure(fDialog);

    EXPECT_EQ(layout.Captions, QStringList({"&OK", "&Áno", "Nie pre všetkých", "&Storno"}));
    EXPECT_EQ(layout.DefaultButton, 0);
    const QFontMetrics metrics(fDialog.font());
    const int wideCaption = metrics.horizontalAdvance(QStringLiteral("Nie pre všetkých"));
    // A button is its caption plus 25 wide but at least 75, so only a caption above 50 shows that
    // the width follows the text. A caption of 95 makes a button of 120.
    ASSERT_GT(wideCaption, 50);
    const int widths[] = {75, 75, wideCaption + 25, 75};
    int rowWidth = 3 * 10;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(layout.Buttons[i].width(), widths[i]) << i;
        EXPECT_EQ(layout.Buttons[i].height(), 25);
        rowWidth += widths[i];
        if (i > 0) {
            EXPECT_EQ(layout.Buttons[i].left(), layout.Buttons[i - 1].right() + 1 + 10);
        }
    }
    // Equal space is left on both sides. With a wide button of 120 the row is 375, so the first
    // button starts at (600 - 375) / 2 = 112.
    EXPECT_EQ(layout.Buttons[0].left(), (600 - rowWidth) / 2);
}

TEST_F(TMessageDialogTest, ClosingWithoutAButtonOnlyWhenTheButtonsAllowIt)
{
    // Closing the window and pressing Esc follow different rules. OK with Help can be closed but
    // does not react to Esc. An EscapeResult of mrNone means that Esc leaves the dialog open.
    const struct {
        TMsgDlgButtons Buttons;
        bool Closable;
        int EscapeResult;
    } cases[] = {
        {{mbOK}, true, mrOk},
        {{mbYes, mbNo, mbCancel}, true, mrCancel},
        {{mbOK, mbHelp}, true, mrNone},
        {{mbYes, mbNo}, false, mrNone},
        {{mbYes, mbNo, mbHelp}, false, mrNone},
        {{mbAbort, mbRetry, mbIgnore}, false, mrNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Buttons.size());
        bool closeBox = false;
        bool stayedOpen = false;
        TTestModalAnswerer closer([&](QWidget* aModal) {
            closeBox = aModal->windowFlags().testFlag(Qt::WindowCloseButtonHint);
            aModal->close(); // Alt+F4 and the window menu's Close end here
            stayedOpen = aModal->isVisible();
            // A dialog that refused to close needs a button pressed, or Execute would not return
            // and the test would hang.
            if (stayedOpen)
                PressModalResult(ModalResultOf(*c.Buttons.begin()))(aModal);
        });
        const int result = fDialog.Execute(QStringLiteral("Pokračovať?"), mtConfirmation, c.Buttons, 0);
        EXPECT_EQ(closeBox, c.Closable);
        EXPECT_EQ(stayedOpen, !c.Closable);
        // Closing the window counts as mrCancel even when OK is the only button, whereas Esc in
        // the same dialog presses that button and gives mrOk.
        EXPECT_EQ(result, c.Closable ? int(mrCancel) : ModalResultOf(*c.Buttons.begin()));

        // Esc presses the cancel button: Cancel, or the only button; without one it does nothing.
        TTestModalAnswerer escaper([&](QWidget* aModal) {
            PressEscape(aModal);
            if (aModal->isVisible())
                PressModalResult(ModalResultOf(*c.Buttons.begin()))(aModal);
        });
        const int escapeResult = fDialog.Execute(QStringLiteral("Pokračovať?"), mtConfirmation, c.Buttons, 0);
        // Where Esc did nothing, the result comes from the button that the callback pressed
        // afterwards.
        EXPECT_EQ(escapeResult, c.EscapeResult != mrNone ? c.EscapeResult : ModalResultOf(*c.Buttons.begin()));
    }
}

TEST_F(TMessageDialogTest, EnterPressesTheFirstButton)
{
    TTestModalAnswerer answerer(PressEnter);
    // The set names No before Yes, yet Enter gives mrYes: what counts is the first button as
    // shown, not as passed.
    EXPECT_EQ(fDialog.Execute(QStringLiteral("Uložiť?"), mtConfirmation, {mbNo, mbYes}, 0), mrYes);
}

TEST_F(TMessageDialogTest, ClosedlgLinksEndTheDialogWithTheirResult)
{
    // The prefix is read in any case, spaces around the name are dropped and a number is taken as
    // the result itself. An unknown name gives mrNone, and with that the dialog stays open.
    const struct {
        const char* Link;
        int Result;
    } cases[] = {
        {"closedlg:mrRetry", mrRetry},
        {"CLOSEDLG: mrYes ", mrYes},
        {"closedlg:42", 42},
        {"closedlg:mrBogus", mrNone},
    };
    for (const auto& c : cases) {
        const QString link = QString::fromLatin1(c.Link);
        bool stayedOpen = false;
        TTestModalAnswerer answerer([&](QWidget* aModal) {
            // Emitting the label's signal follows the link without having to find its place on the
            // screen for a mouse click.
            emit aModal->findChild<QLabel*>(QStringLiteral("MessageLabel"))->linkActivated(link);
            stayedOpen = aModal->isVisible();
            // After a link that ended nothing, Cancel closes the dialog, so mrCancel is the
            // expected result in that case.
            if (stayedOpen)
                PressModalResult(mrCancel)(aModal);
        });
        const int result = fDialog.Execute(
            QStringLiteral("Spojenie zlyhalo. <a href=\"%1\">Skúsiť znovu</a>").arg(link), mtError, {mbCancel}, 0);
        EXPECT_EQ(result, c.Result != mrNone ? c.Result : int(mrCancel)) << c.Link;
        EXPECT_EQ(stayedOpen, c.Result == mrNone) << c.Link;
    }
}

// A message with links is a Tab stop: Tab from the button and Shift+Tab reach its link, which Enter and
// keypad Enter open; a message without links is passed over.
TEST_F(TMessageDialogTest, LinksAreReachedByTabAndOpenedByEnter)
{
    const QString withLink = QStringLiteral("Spojenie zlyhalo. <a href=\"closedlg:mrRetry\">Skúsiť znovu</a>");
    // Qt reports Shift+Tab as Key_Backtab, and the Enter key of the keypad as Key_Enter with
    // KeypadModifier, so each way needs its own key code. In the last case Enter reaches the
    // Cancel button, as the message takes no focus.
    const struct {
        const char* Name;
        QString Html;
        Qt::Key Move;
        Qt::Key Open;
        Qt::KeyboardModifiers OpenModifiers;
        int Result;
    } cases[] = {
        {"Tab, Enter", withLink, Qt::Key_Tab, Qt::Key_Return, Qt::NoModifier, mrRetry},
        {"Tab, keypad Enter", withLink, Qt::Key_Tab, Qt::Key_Enter, Qt::KeypadModifier, mrRetry},
        {"Shift+Tab, Enter", withLink, Qt::Key_Backtab, Qt::Key_Return, Qt::NoModifier, mrRetry},
        {"Shift+Tab, keypad Enter", withLink, Qt::Key_Backtab, Qt::Key_Enter, Qt::KeypadModifier, mrRetry},
        {"no link", QStringLiteral("Spojenie zlyhalo."), Qt::Key_Tab, Qt::Key_Return, Qt::NoModifier, mrCancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QString focused;
        TTestModalAnswerer answerer([&](QWidget* aModal) {
            // Keys go to an active window.
            EXPECT_TRUE(QTest::qWaitForWindowActive(aModal));
            QTest::keyClick(aModal->focusWidget(), c.Move);
            // The loop runs between two keys.
            QCoreApplication::processEvents();
            // The name has to be read before the next key, which may close the dialog.
            focused = aModal->focusWidget()->objectName();
            QTest::keyClick(aModal->focusWidget(), c.Open, c.OpenModifiers);
        });
        EXPECT_EQ(fDialog.Execute(c.Html, mtError, {mbCancel}, 0), c.Result);
        // With a link the focus has moved to the message; without one Tab leaves it on the Cancel
        // button, whose object name is Button3.
        EXPECT_EQ(focused, c.Result == mrRetry ? QStringLiteral("MessageLabel") : QStringLiteral("Button3"));
    }
}

TEST_F(TMessageDialogTest, OnlyWebLinksAreOpenedAndTheDialogStays)
{
    // The list also holds file and x-custom, schemes the dialog must refuse, so that an attempt to
    // open one of them would be recorded.
    const TTestUrlRecorder desktop({"http", "https", "mailto", "file", "x-custom"});
    const TTestLogCapture log(AppLog());
    const QStringList links = {"https://www.example.sk/podpora", "mailto:podpora@example.sk", "file:///etc/passwd",
        "x-custom://run?program=calc", "javascript:alert(1)"};
    for (const QString& link : links) {
        bool stayedOpen = false;
        TTestModalAnswerer answerer([&](QWidget* aModal) {
            emit aModal->findChild<QLabel*>(QStringLiteral("MessageLabel"))->linkActivated(link);
            stayedOpen = aModal->isVisible();
            // None of these links ends the dialog, not even an opened one, so OK has to be pressed
            // each time.
            PressModalResult(mrOk)(aModal);
        });
        fDialog.Execute(QStringLiteral("<a href=\"%1\">odkaz</a>").arg(link), mtInformation, {mbOK}, 0);
        EXPECT_TRUE(stayedOpen) << link.toStdString();
    }
    // Both lists are compared whole and in order: two links were opened, and each of the other
    // three left one warning with its address.
    EXPECT_EQ(desktop.Opened(),
        QList<QUrl>({QUrl(QStringLiteral("https://www.example.sk/podpora")),
            QUrl(QStringLiteral("mailto:podpora@example.sk"))}));
    EXPECT_EQ(log.Lines(),
        QStringList({"W TMessageDialog: Link not opened: file:///etc/passwd",
            "W TMessageDialog: Link not opened: x-custom://run?program=calc",
            "W TMessageDialog: Link not opened: javascript:alert(1)"}));
}

TEST_F(TMessageDialogTest, DetailsAreAReadOnlyPageInTheDialogFontWithSelectAllAndCopy)
{
    fDialog.SetDetailsHtml(QStringLiteral("<b>Trieda:</b> EWapiError"));
    // The page is complete before the dialog is shown: the given HTML stands unchanged in the
    // body, and the style takes its font family from the dialog.
    const QString page = fDialog.DetailsPage();
    const QString family = fDialog.font().family();
    EXPECT_TRUE(page.startsWith(QStringLiteral("<html><head><meta http-equiv=\"Content-Language\" content=\"cs\">")));
    EXPECT_TRUE(
        page.contains(QStringLiteral("body {font-family: %1; font-size: 12px; margin: 5px 7px 5px 7px;}").arg(family)));
    EXPECT_TRUE(page.endsWith(QStringLiteral("<body><b>Trieda:</b> EWapiError</body></html>")));

    fDialog.SetMessageText(QStringLiteral("Chyba."));
    QString plain;
    bool readOnly = false;
    QStringList menu;
    TTestModalAnswerer answerer([&](QWidget* aModal) {
        const auto* view = aModal->findChild<QTextBrowser*>();
        plain = view->toPlainText();
        readOnly = view->isReadOnly();
        // The menu is looked up among the dialog's children without being opened, so its actions
        // must exist as soon as the dialog is shown.
        for (const QMenu* popup : aModal->findChildren<QMenu*>())
            for (const QAction* action : popup->actions())
                menu.append(action->text());
        aModal->close();
    });
    fDialog.ShowModal();
    EXPECT_EQ(plain, QStringLiteral("Trieda: EWapiError"));
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(menu, QStringList({"Vybr&at všetko", "&Kopírovať"}));
}

TEST_F(TMessageDialogTest, EachShowingStartsFromTheResetState)
{
    fDialog.SetDialogType(mtError);
    fDialog.SetButtons({mbYes, mbNo});
    fDialog.SetMessageText(QStringLiteral("a < b"));
    // Plain text is escaped on its way into HTML, so the < is shown as a character and does not
    // start a tag.
    EXPECT_EQ(fDialog.MessageHtml(), QStringLiteral("a &lt; b"));
    TTestModalAnswerer answerer(PressModalResult(mrYes));
    EXPECT_EQ(fDialog.ShowModal(), mrYes);

    // From here on the values are those after the showing: kind, buttons and texts are back at
    // their defaults without a call of Reset.
    EXPECT_EQ(fDialog.DialogType(), mtInformation);
    EXPECT_EQ(fDialog.Buttons(), TMsgDlgButtons({mbOK}));
    EXPECT_EQ(fDialog.MessageText(), QString());
    EXPECT_EQ(fDialog.MessageHtml(), QString());
    // The widgets built for a showing must be gone too, or the lookups by name in the next one
    // could find old labels and buttons.
    EXPECT_TRUE(fDialog.findChildren<QWidget*>().isEmpty());
}

// A screen reader reads the dialog's caption, what its icon means and the name of the technical
// details.
TEST_F(TMessageDialogTest, IconAndDetailsAreNamedForAScreenReader)
{
    // mtCustom is left out, as it has neither an icon nor a caption to be read.
    const struct {
        TMsgDlgType Kind;
        const char* Caption;
    } kinds[] = {
        {mtWarning, "Dôležité upozornenie"},
        {mtError, "Chyba"},
        {mtInformation, "Informácie"},
        {mtConfirmation, "Otázka"},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.Caption);
        fDialog.Reset();
        fDialog.SetMessageText(QStringLiteral("Spojenie zlyhalo."));
        fDialog.SetDialogType(kind.Kind);
        fDialog.SetDetailsHtml(QStringLiteral("<b>Trieda:</b> EWapiError"));
        QList<TAccessibleEntry> tree;
        TTestModalAnswerer answerer([&tree](QWidget* aModal) {
            // The tree is read while the window is open, because the child widgets no longer exist
            // once ShowModal has returned.
            tree = ShowingAccessibleTree(aModal);
            aModal->close();
        });
        fDialog.ShowModal();
        // The captions hold letters outside Latin-1, such as ž, so they are decoded as UTF-8.
        const QString caption = QString::fromUtf8(kind.Caption);
        // The same caption is expected twice, as the name of the dialog and as the name of the
        // icon, so the kind of message is told without seeing the picture.
        EXPECT_THAT(tree, ::testing::Contains(TAccessibleEntry{QAccessible::Dialog, caption, {}, {}, {}}));
        EXPECT_THAT(tree,
            ::testing::Contains(TAccessibleEntry{QAccessible::Graphic, caption, {}, QStringLiteral("read-only"), {}}));
        // Qt makes a read-only text view static text.
        EXPECT_THAT(tree,
            ::testing::Contains(TAccessibleEntry{QAccessible::StaticText, QStringLiteral("Podrobnosti pre odborníkov"),
                {}, QStringLiteral("read-only"), QStringLiteral("Trieda: EWapiError")}));
    }
}
