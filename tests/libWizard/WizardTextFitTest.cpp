// Every text of the wizard's window and of the windows it opens fits its control, in the font the
// program uses here: measured with the control's font, no label, check box, option or button is cut
// by its own size or by a parent's edge.
#include "Dorrik.h"
#include "DorrikTexts.h"
#include "TProxyConfig.h"
#include "TProxyCustomRouting.h"
#include "TProxyDirectRouting.h"
#include "TProxySystemRouting.h"
#include "TQuonAuthorization.h"
#include "TQuonClient.h"
#include "TQuonCompany.h"
#include "TQuonFile.h"
#include "TQuonFileList.h"
#include "TQuonFriendlyError.h"
#include "TQuonProduct.h"
#include "TQuonProductList.h"
#include "TQuonSession.h"
#include "TVellData.h"
#include "TVellStringList.h"
#include "TVellVersion.h"
#include "TWapiConfig.h"
#include "TWizardDownloadProductFrame.h"
#include "TWizardFetchProductsFrame.h"
#include "TWizardFolderDialog.h"
#include "TWizardInstallOrSaveFrame.h"
#include "TWizardPageTest.h"
#include "TWizardProductsView.h"
#include "TWizardProxyLoginFrame.h"
#include "TWizardProxyRoutingDialog.h"
#include "TWizardQuonLoginFrame.h"
#include "TWizardSaveFilesFrame.h"
#include "TWizardSelectFolderFrame.h"
#include "TWizardSelectProductFrame.h"
#include "TestHome.h"
#include "TestModal.h"
#include "Wizard.h"
#include "WizardTexts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTextDocument>

#include <functional>

namespace {

using ::testing::IsEmpty;

// The part of aRect (aWidget's coordinates) that aWidget's parents up to its window leave visible,
// in aWidget's coordinates.
QRect UnclippedPart(const QWidget* aWidget, const QRect& aRect)
{
    // Works in the window's coordinates: the rectangle is cut by each parent in turn, then by the
    // window, and moved back. A label 200 px wide at x = 350 in a parent 500 px wide keeps 150 px.
    // aWidget must be a child in the window, not the window itself, since the climb through the
    // parents ends only when it meets the window. A rectangle wholly outside a parent comes back
    // empty.
    const QWidget* window = aWidget->window();
    const QPoint offset = aWidget->mapTo(window, QPoint());
    QRect visible = aRect.translated(offset);
    for (const QWidget* parent = aWidget->parentWidget(); parent != window; parent = parent->parentWidget())
        visible &= QRect(parent->mapTo(window, QPoint()), parent->size());
    visible &= window->rect();
    return visible.translated(-offset);
}

// The size aLabel's text takes with its font: plain or rich, wrapped at anAvailableWidth or not.
QSize LabelTextSize(const QLabel* aLabel, int anAvailableWidth)
{
    // An AutoText label decides by its content, and Qt::mightBeRichText() is the same test QLabel
    // makes, so the text is measured the way it is drawn.
    const bool rich = aLabel->textFormat() == Qt::RichText
        || (aLabel->textFormat() == Qt::AutoText && Qt::mightBeRichText(aLabel->text()));
    if (rich) {
        // The document's default margin would be added to both sizes and report texts that fit,
        // hence 0. A text width of -1 means no wrapping. Fractions of a pixel are rounded up, so
        // that a text of 100.2 px asks for 101.
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(aLabel->font());
        document.setHtml(aLabel->text());
        document.setTextWidth(aLabel->wordWrap() ? anAvailableWidth : -1);
        // A word longer than the width still stands out of it: the ideal width tells it.
        return {qCeil(document.idealWidth()), qCeil(document.size().height())};
    }
    const QFontMetrics metrics(aLabel->font());
    const int flags = Qt::TextShowMnemonic | Qt::TextExpandTabs | (aLabel->wordWrap() ? Qt::TextWordWrap : 0);
    // The rectangle is 100,000 px high so that the height never limits the text: the result tells
    // how high the text grows when wrapped at the given width.
    return metrics.boundingRect(QRect(0, 0, anAvailableWidth, 100'000), flags, aLabel->text()).size();
}

// The room for the text of a check box or option: its visible part without the indicator.
QRect IndicatorButtonTextRoom(const QAbstractButton* aButton)
{
    // Check boxes and options have separate style metrics for the indicator and for the gap after
    // it. Both are taken off the left side: with an indicator of 14 px and a gap of 6 px, a
    // control 200 px wide leaves 180 px for its text. The clipping by the parents comes after
    // that.
    const bool option = qobject_cast<const QRadioButton*>(aButton) != nullptr;
    const QStyle* style = aButton->style();
    const int indicator
        = style->pixelMetric(option ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, aButton)
        + style->pixelMetric(
            option ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, aButton);
    return UnclippedPart(aButton, aButton->rect().adjusted(indicator, 0, 0, 0));
}

// The room for a push button's text: the style's contents of its visible part.
QRect PushButtonTextRoom(const QPushButton* aButton)
{
    QStyleOptionButton option;
    option.initFrom(aButton);
    option.text = aButton->text();
    // Set after initFrom(), which puts the button's whole rectangle into the option. The style
    // then takes its frame and padding off the visible part only.
    option.rect = UnclippedPart(aButton, aButton->rect());
    return aButton->style()->subElementRect(QStyle::SE_PushButtonContents, &option, aButton);
}

// The texts of aWindow's visible controls that their room cuts, each with its object name and the
// sizes wanted and given.
QStringList CutTexts(QWidget* aWindow)
{
    QStringList cut;
    const auto check = [&cut](const QWidget* aControl, const QString& aText, QSize aNeeded, const QRect& aRoom) {
        // One dimension too small is enough to report the text, while a text exactly as large as
        // its room fits.
        if (aNeeded.width() > aRoom.width() || aNeeded.height() > aRoom.height())
            cut << QStringLiteral("%1 \"%2\": %3x%4 px in %5x%6 px")
                       .arg(aControl->objectName(), aText)
                       .arg(aNeeded.width())
                       .arg(aNeeded.height())
                       .arg(aRoom.width())
                       .arg(aRoom.height());
    };
    for (QWidget* control : aWindow->findChildren<QWidget*>()) {
        // findChildren() goes through all levels and also finds the controls of dialogs whose
        // parent is this window, so those of another window are left out. isVisibleTo() asks
        // whether a control would be seen if aWindow were shown, which leaves out controls hidden
        // themselves or by a parent.
        if (!control->isVisibleTo(aWindow) || control->window() != aWindow)
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(control); label && !label->text().isEmpty()) {
            // The label's margin is not part of contentsRect(), so it is taken off on both sides:
            // contents 300 px wide with a margin of 4 leave 292. The text is wrapped at this full
            // width even where a parent cuts the label, because the label does not wrap anew at
            // the visible edge; only the room is clipped.
            const int margin = label->margin();
            const QRect room = UnclippedPart(label, label->contentsRect().adjusted(margin, margin, -margin, -margin));
            check(label, label->text(), LabelTextSize(label, label->contentsRect().width() - 2 * margin), room);
        } else if (const auto* button = qobject_cast<const QPushButton*>(control);
                   button && !button->text().isEmpty()) {
            // TextShowMnemonic leaves the "&" of a shortcut out of the width, as it is drawn as an
            // underline and not as a character.
            const QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
            check(button, button->text(), needed, PushButtonTextRoom(button));
        } else if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control)) {
            // The two casts above prove the class, so the static cast to the common base holds.
            // The text is measured without wrapping, so one too long for its line is reported by
            // its width.
            const auto* option = static_cast<const QAbstractButton*>(control);
            const QSize needed = option->fontMetrics().size(Qt::TextShowMnemonic, option->text());
            check(option, option->text(), needed, IndicatorButtonTextRoom(option));
        }
    }
    return cut;
}

Ref<YQuonProduct> Product(const QString& aName, bool aValid)
{
    // aValid chooses both the date and the flag, so that the two agree: 31 December 2030 with
    // true, 30 June 2024 with false.
    return TQuonProduct::Create(aName, TVellVersion::Create(5, 2, 34, 0), Opt<QDate>(QDate(2025, 5, 20)),
        QStringLiteral("DEMO-0534"), aValid ? QDate(2030, 12, 31) : QDate(2024, 6, 30), aValid);
}

// The window, its windows and message boxes with the program's application font and style, as
// main() sets them; the font must be the one the program picks, not a substitute.
class WizardTextFitTest : public TWizardPageTest
{
protected:
    void SetUp() override
    {
        // Comes before anything is measured. The form exists already and takes the new font over,
        // as widgets without a font of their own follow the application's.
        QApplication::setFont(UiFont());
        // QFontInfo tells the font really in use, while QFont would only repeat the family asked
        // for. A failed check here keeps the test's body from running, so no sizes are compared in
        // a wrong font.
        ASSERT_EQ(QFontInfo(Form().font()).family(), UiFontFamily());
        // The widths of the indicators and the padding of the buttons come from the style, so the
        // measured room holds only for this one.
        ASSERT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
    }
    // The font belongs to the whole application and would stay for the later tests of the same
    // process. This runs even when a check in SetUp() has failed.
    void TearDown() override { QApplication::setFont(fApplicationFont); }

    TWizardForm& Form() { return fWizard.Form(); }

    // The top page after aPage was pushed, its work canceled.
    template <class T> T* Push(T* aPage)
    {
        // The cancel follows the navigation, so that it meets work begun as the page appears, and
        // comes before the events are processed, so that this work does not go on during them. The
        // events then bring the layout up to date. The returned page lets a caller change its
        // state further.
        Form().NavigateTo(aPage);
        aPage->Canceled();
        QApplication::processEvents();
        return aPage;
    }

    const QFont fApplicationFont = QApplication::font();
    TTestHome fHome;
};

} // namespace

// The pages in each of their states, the strips' titles and buttons with them.
TEST_F(WizardTextFitTest, EveryPageOfTheWindowShowsItsTextsWhole)
{
    const QTemporaryDir target;
    const Ref<YQuonFileList> files = TQuonFileList::Create();
    files->Add(TQuonFile::Create(QStringLiteral("Setup.exe"), TVellData::CopiedFrom(QByteArray("MZ"))));
    const Ref<YQuonProductList> products = TQuonProductList::Create(TJsonValue::array());
    products->Add(Product(QStringLiteral("Alpha 10"), true));
    // A long name with "<", ">", "&" and accented letters, which are easily mistaken for markup or
    // a shortcut. It is item 1, the product that is no longer valid; item 0 is the valid one.
    products->Add(Product(QStringLiteral("Kavrel L/D + Doplnky <Plus> & účtovníctvo pre stredné firmy"), false));
    const Ref<YQuonClient> client = TQuonClient::Create(TVellVersion::Create(1, 1, 0, 648), clSK);
    const Ref<YQuonAuthorization> demo = TQuonAuthorization::Create(QStringLiteral("demo"), QStringLiteral("demo"));
    // The session points nowhere: the pages' work is canceled at once.
    const Ref<YQuonSession> session
        = TQuonSession::Create(qbSK, QStringLiteral("https://localhost.invalid/api/"), client, TWapiConfig::Create());
    const auto company = [](const char* aJson) { return TQuonCompany::Create(TJsonValue::parse(aJson)); };
    // Filled in by one row of the table and used by the rows after it, so they must outlive the
    // single calls.
    TWizardDownloadProductFrame* download = nullptr;
    TWizardSelectFolderFrame* folder = nullptr;

    // The order of the rows matters: "downloading" and both "retrying" rows change the page pushed
    // by "download preparing", and "folder, custom option" the one pushed by the row before it. A
    // row that pushes another page must not come between them, or the wrong page would be
    // measured.
    const struct {
        const char* Page;
        std::function<void()> Show;
    } pages[] = {
        {"login",
            [&] {
                auto* login = Push(new TWizardQuonLoginFrame(qbSK, demo, false, {}, {}));
                login->ShowPasswordCheckBox()->setChecked(true);
            }},
        {"fetching",
            [&] {
                Push(new TWizardFetchProductsFrame(
                    qbSK, TProxyConfig::Create(TProxyDirectRouting::Create(), nullptr), demo, client, {}, {}));
            }},
        {"proxy login", [&] { Push(new TWizardProxyLoginFrame(nullptr, false, {}, {})); }},
        {"products",
            [&] {
                auto* page = Push(new TWizardSelectProductFrame(
                    company(R"({"Name": "Ukážková firma & syn, s.r.o.", "IC": "12345678"})"), products, {}));
                // Row 1 is the long product name, so the page is measured with that product
                // selected.
                page->ProductsView()->setCurrentIndex(page->ProductsView()->model()->index(1, 0));
            }},
        {"no products",
            [&] {
                Push(new TWizardSelectProductFrame(company(R"({"Name": "Prázdna firma, a.s.", "IC": "87654321"})"),
                    TQuonProductList::Create(TJsonValue::array()), {}));
            }},
        {"download preparing",
            [&] { download = Push(new TWizardDownloadProductFrame(products->Items(0), demo, session, {}, {})); }},
        {"downloading",
            [&] {
                // No download runs, so the page is brought into this state by hand: the spinner
                // goes and the file's name and progress appear. The controls are found by object
                // name, and a name that no longer matches would give a null pointer here.
                download->findChild<QWidget*>(QStringLiteral("SpinnerImage"))->hide();
                for (const char* name : {"FileNameLabel", "ProgressLabel", "ProgressBar"})
                    download->findChild<QWidget*>(QString::fromLatin1(name))->show();
                // The ten-digit number makes the progress text wide.
                download->Progress(QStringLiteral("data1.cab"), 8'888'888'888, 26'738'688);
            }},
        {"download retrying", [&] { download->Retrying(2, rrConnectionBroke); }},
        {"download retrying after answers of another size", [&] { download->Retrying(2, rrWrongSize); }},
        {"install or save", [&] { Push(new TWizardInstallOrSaveFrame({})); }},
        {"folder, desktop option", [&] { folder = Push(new TWizardSelectFolderFrame(products->Items(1), {})); }},
        {"folder, custom option", [&] { folder->CustomFolderRadioButton()->click(); }},
        {"saving", [&] { Push(new TWizardSaveFilesFrame(files, target.path(), tfChosen, {}, {})); }},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.Page);
        page.Show();
        // Some rows change the page after Push() has processed its events, so the layout needs
        // another pass before it is measured.
        QApplication::processEvents();
        EXPECT_THAT(CutTexts(&Form()), IsEmpty());
    }
}

// The connection settings dialog with each routing.
TEST_F(WizardTextFitTest, ConnectionDialogShowsItsTextsWhole)
{
    const Ref<YProxyRouting> routings[] = {TProxySystemRouting::Create(), TProxyDirectRouting::Create(),
        TProxyCustomRouting::Create(QStringLiteral("proxy.firma.sk"), 3128)};
    for (const Ref<YProxyRouting>& routing : routings) {
        // Shown with show() and not exec(), so that the test goes on while the dialog is open.
        // Each routing gets a new dialog, destroyed at the end of its turn.
        TWizardProxyRoutingDialog dialog(routing, &Form());
        dialog.show();
        QApplication::processEvents();
        EXPECT_THAT(CutTexts(&dialog), IsEmpty());
    }
}

// The messages and the folder dialog the wizard opens, with its own texts.
TEST_F(WizardTextFitTest, EveryMessageAndTheFolderDialogShowTheirTextsWhole)
{
    const Ref<YVellStringList> details = TVellStringList::Create();
    for (const char* line :
        {"Trieda: EWapiConnectError", "URL: https://localhost:8443/sk/installgate/iginfo/StartSession",
            "Chyba: Connection refused", "Proxy: priame pripojenie", "Čas: 0,01 s"})
        details->Add(QString::fromUtf8(line));
    // The solution has a blank line and a link, so its label is measured as rich text.
    const Ref<YQuonFriendlyError> error = TQuonFriendlyError::Create(eiCommunicationError,
        QStringLiteral("Nepodarilo sa pripojiť k systému Kavrel Company"),
        QStringLiteral("Skontrolujte pripojenie k internetu a nastavenie pripojenia.<br><br>Ak problém pretrváva, "
                       "kontaktujte <a href=\"https://www.example.sk\">www.example.sk</a>."),
        details);
    const QString folderPath = QStringLiteral("/home/jano/Plocha/Kavrel-LD 5.02.034");
    // The returned function keeps a view, not a copy of the text. It is called only later, in the
    // loop, so the text must live until then: the constants do, a temporary QString would not.
    const auto titled = [](TMsgDlgType aType, QStringView aText) {
        return [aType, aText] { ShowTitledMessage(aType, aText.toString()); };
    };
    // aText is captured by value because the outer function's parameter is gone by the time the
    // inner one runs.
    const auto editWarning
        = [this](QStringView aText) { return [this, aText] { ShowEditWarning(&Form(), aText.toString()); }; };
    // Each entry opens just one window and returns after it is closed; the loop below counts on
    // both.
    const struct {
        const char* Window;
        std::function<void()> Open;
    } windows[] = {
        {"user id missing", editWarning(kRes65051)},
        {"password missing", editWarning(kRes65052)},
        {"proxy user missing", editWarning(kRes64690)},
        {"proxy host missing", editWarning(kRes65044)},
        {"proxy host invalid", editWarning(kRes65045)},
        {"proxy port missing", editWarning(kRes65046)},
        {"proxy port invalid", editWarning(kRes65047)},
        {"no product chosen", titled(mtInformation, kRes65036)},
        {"subscription ended",
            [] {
                // Real values take the places in the text, since the message grows with them and
                // its bare pattern would be measured too short.
                ShowTitledMessage(mtInformation, kSubscriptionEndedMessage.toString(),
                    {QStringLiteral("Kavrel L/D + Doplnky"), QStringLiteral("DEMO-0534"), QStringLiteral("30.6.2024")});
            }},
        {"folder missing", titled(mtWarning, kRes64703)},
        {"folder incomplete", titled(mtWarning, kRes64672)},
        {"no folder", titled(mtWarning, kRes64673)},
        {"folder not empty",
            [&] {
                ShowTitledMessage(mtWarning, kRes64674.toString(), {folderPath, QStringLiteral("Nový priečinok")});
            }},
        {"friendly error", [&] { ShowFriendlyError(error); }},
        {"install not started", [&] { ShowInstallNotStarted(folderPath, QStringLiteral("Setup.exe")); }},
        {"settings not saved",
            [] {
                ShowConfigNotSaved(QStringLiteral("/home/jano/.local/share/Zbernik/Zbernik.json"),
                    QStringLiteral("Prístup odmietnutý"));
            }},
        {"debug mode", [] { ShowPlainMessage(kWizardDebugModeActive.toString()); }},
        {"folder dialog",
            [this] {
                TWizardFolderDialog dialog(&Form());
                dialog.exec();
            }},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.Window);
        // Declared outside the answer, because the texts are measured while the window is open and
        // checked after it is closed.
        QStringList cut;
        TTestModalAnswerer answerer([&cut](QWidget* aModal) {
            // Measured before the dismissal, while the controls are still laid out and visible.
            cut = CutTexts(aModal);
            DismissModal(aModal);
        });
        window.Open();
        // If no window had opened, the answer would not have run and the empty list would pass for
        // a good result, so the window is counted first. A wrong count ends the test, while a cut
        // text lets the remaining windows be checked too.
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_THAT(cut, IsEmpty());
    }
}
