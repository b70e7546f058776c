/*
 * Shows a modal message with an optional icon, details pane and row of buttons, and returns the
 * modal result. The object is reused: the setters fill its fields, ShowModal builds child controls
 * from them, lays them out, runs the dialog, then destroys the controls and resets the fields.
 * Buttons, "closedlg:" links, Escape and the window's close button all end the dialog through
 * done(). Window flags, reject() and the close button share one rule for when a message may be
 * dismissed without choosing a button.
 */
#include "TMessageDialog.h"

#include "Dorrik.h"
#include "Environment.h"
#include "MessageDialogTexts.h"
#include "TVellLog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QWindow>
#include <cmath>

namespace {

const int kButtonHeight = 25;
const int kIconSize = 32;
const int kButtonSpacing = 10;
// The order of the row from left to right, whatever the order in the caller's set. The first kind
// present also becomes the default button and takes the focus. mbHelp and mbClose are not listed,
// so no button is made for them.
const TMsgDlgBtn kButtonOrder[]
    = {mbOK, mbYes, mbYesToAll, mbNo, mbNoToAll, mbRetry, mbIgnore, mbAbort, mbAll, mbCancel};

// mtCustom shares the question icon here, but CreateIcon returns before asking for it.
QStyle::StandardPixmap IconOf(TMsgDlgType aDialogType)
{
    switch (aDialogType) {
    case mtWarning:
        return QStyle::SP_MessageBoxWarning;
    case mtError:
        return QStyle::SP_MessageBoxCritical;
    case mtInformation:
        return QStyle::SP_MessageBoxInformation;
    case mtConfirmation:
    case mtCustom:
        break;
    }
    return QStyle::SP_MessageBoxQuestion;
}

// Whether anHtml holds a link with an address.
bool HoldsLink(const QString& anHtml)
{
    // Parsing the HTML finds real links; the text "href" or an anchor that has just a name does
    // not count.
    QTextDocument document;
    document.setHtml(anHtml);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (!fragment.fragment().charFormat().anchorHref().isEmpty())
                return true;
    return false;
}

} // namespace

TMessageDialog::TMessageDialog()
{
    setObjectName(QStringLiteral("MessageDialog"));
    setModal(true);
    Reset();
}

void TMessageDialog::Reset()
{
    // CreateButtons measures captions with this font, so it must be set before the controls are
    // built.
    setFont(UiFont());
    fDefaultWidthEnabled = true;
    fDefaultHeightEnabled = true;
    fWidth = 0;
    fHeight = 0;
    fMessageText.clear();
    fMessageHtml.clear();
    fDetailsText.clear();
    fDetailsHtml.clear();
    fDetailsTitleText.clear();
    fDetailsTitleHtml.clear();
    fDialogType = mtInformation;
    fButtons = {mbOK};
    fButtonCaptions = DefaultButtonCaptions();
}

int TMessageDialog::Execute(
    const QString& anHtmlMessage, TMsgDlgType aDialogType, const TMsgDlgButtons& aButtons, int aWidth)
{
    // Must come before the setters, as it clears all they set. Details, captions or a height set
    // before Execute are therefore lost; a message that needs them is filled by the setters and
    // shown with ShowModal.
    Reset();
    SetMessageHtml(anHtmlMessage);
    SetDialogType(aDialogType);
    SetButtons(aButtons);
    SetWidth(aWidth);
    return ShowModal();
}

void TMessageDialog::SetMessageText(const QString& aText)
{
    // The label shows the HTML form, so the text is escaped: "<b>" appears as typed instead of
    // turning the rest bold.
    fMessageText = aText;
    fMessageHtml = HtmlEscape(aText);
}

void TMessageDialog::SetDetailsText(const QString& aText)
{
    fDetailsText = aText;
    fDetailsHtml = HtmlEscape(aText);
}

void TMessageDialog::SetDetailsTitleText(const QString& aText)
{
    fDetailsTitleText = aText;
    fDetailsTitleHtml = HtmlEscape(aText);
}

void TMessageDialog::SetWidth(int aWidth)
{
    // 0 asks LayOut to work out the width from the content.
    fDefaultWidthEnabled = aWidth == 0;
    fWidth = aWidth;
}

void TMessageDialog::SetHeight(int aHeight)
{
    // 0 asks for the needed height; any other value acts as a minimum, since LayOut never goes
    // below what the content needs.
    fDefaultHeightEnabled = aHeight == 0;
    fHeight = aHeight;
}

int TMessageDialog::ShowModal()
{
    // CustomizeWindowHint switches off the default title bar buttons, so the close button appears
    // only when it is added below.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::MSWindowsFixedSizeDialogHint;
    if (CanCloseWithoutButton())
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setWindowTitle(DialogTypeCaption(fDialogType));

    CreateIcon();
    CreateMessageLabel();
    CreateButtons();
    if (!fDetailsHtml.isEmpty())
        CreateDetails();
    // Needs all the controls in place, and must run before the move below, which centres the
    // dialog by its final size.
    LayOut();
    if (QWidget* mainWindow = MainWindow()) {
        move(mainWindow->frameGeometry().center() - rect().center());
        // Transient for that window: the compositor keeps it over the window (where a position of our
        // own means nothing) and gives it no buttons of a window of its own.
        create();
        // windowHandle() is null until create() has made the native window.
        windowHandle()->setTransientParent(mainWindow->window()->windowHandle());
    }
    if (!fButtonControls.empty())
        fButtonControls.front()->setFocus();

    const int result = exec();
    // exec() has returned, so the click or link handler that called done() has finished as well;
    // deleting the controls inside that handler would destroy the sender of a running signal.
    DestroyControls();
    // Keeps the details, captions and size of this message out of the next one.
    Reset();
    return result;
}

bool TMessageDialog::CanCloseWithoutButton() const
{
    // True for no button or a single one, for any set with mbCancel, and for one button plus
    // mbHelp, which is never shown. {mbYes, mbNo} is false: the user has to choose.
    return fButtons.size() <= 1 || fButtons.count(mbCancel) > 0 || (fButtons.size() == 2 && fButtons.count(mbHelp) > 0);
}

void TMessageDialog::CreateIcon()
{
    // Without the label, LayOut reserves no room for an icon and the message starts at the left
    // margin.
    if (fDialogType == mtCustom)
        return;
    // The system's icons of messages are 32 × 32 (styles may draw them larger elsewhere), in pixels of
    // the screen's scale: drawn from the icon's larger sizes there, not blown up from 32 × 32.
    const QSize size(kIconSize, kIconSize);
    fImage = new QLabel(this);
    fImage->setObjectName(QStringLiteral("Image"));
    fImage->setPixmap(style()->standardIcon(IconOf(fDialogType), nullptr, this).pixmap(size, devicePixelRatio()));
    // Said by the icon alone otherwise; the caption may be the caller's own.
    fImage->setAccessibleName(DialogTypeCaption(fDialogType));
    fImage->setFixedSize(size);
}

void TMessageDialog::CreateMessageLabel()
{
    fMessageLabel = new QLabel(this);
    fMessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    fMessageLabel->setTextFormat(Qt::RichText);
    // With links the message is a Tab stop: Tab goes from link to link, Enter opens one.
    if (HoldsLink(fMessageHtml)) {
        fMessageLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        // eventFilter then selects the first link when Tab brings the focus here.
        fMessageLabel->installEventFilter(this);
    } else
        fMessageLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The label must not open links itself: linkActivated is emitted only with this off, and
    // MessageLinkActivated decides what may be opened.
    fMessageLabel->setOpenExternalLinks(false);
    fMessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fMessageLabel->setText(fMessageHtml);
    connect(fMessageLabel, &QLabel::linkActivated, this, &TMessageDialog::MessageLinkActivated);
}

void TMessageDialog::CreateButtons()
{
    const QFontMetrics metrics(font());
    for (const TMsgDlgBtn kind : kButtonOrder) {
        if (fButtons.count(kind) == 0)
            continue;
        const QString caption = fButtonCaptions[kind];
        // The "&" marks the access key and is not drawn, so it is left out of the measured width.
        const int captionWidth = metrics.horizontalAdvance(QString(caption).remove(QLatin1Char('&')));
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QStringLiteral("Button%1").arg(int(kind)));
        const int result = ModalResultOf(kind);
        button->setProperty("ModalResult", result);
        // A caption of up to 50 pixels gives a button of 75; one of 80 gives 105. The two cases
        // meet at 50, so widths don't jump.
        button->resize(captionWidth > 50 ? captionWidth + 25 : 75, kButtonHeight);
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        if (fButtonControls.empty())
            button->setDefault(true);
        // Escape clicks this button.
        if (kind == mbCancel)
            fCancelButton = button;
        fButtonControls.emplace_back(button);
    }
    // A lone button also answers Escape, which then returns that button's own result: mrOk for a
    // single OK.
    if (fButtonControls.size() == 1)
        fCancelButton = fButtonControls.front();
}

QString TMessageDialog::DetailsPage() const
{
    const QString family = font().family();
    const int height = std::abs(font().pixelSize());
    // The details are joined on outside FormatWithObjects, so a percent sign in them is not taken
    // for a format. The style texts that do pass through it must hold no other percent signs.
    return QStringLiteral("<html><head><meta http-equiv=\"Content-Language\" content=\"cs\">"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html;charset=windows-1250\"></head><style>")
        + FormatWithObjects(
            QStringLiteral("body {font-family: %s; font-size: %dpx; margin: 5px 7px 5px 7px;}"), {family, height})
        + FormatWithObjects(
            QStringLiteral("table {font-family: %s; font-size: %dpx; border-collapse: collapse}"), {family, height})
        + QStringLiteral("td {vertical-align: top}ul {list-style-type: square;} ul li {margin-left: -22px;} </style>"
                         "<body>")
        + fDetailsHtml + QStringLiteral("</body></html>");
}

void TMessageDialog::CreateDetails()
{
    // The title is optional; PlaceDetails gives the browser the full height when there is no
    // label.
    if (!fDetailsTitleHtml.isEmpty()) {
        fDetailsLabel = new QLabel(this);
        fDetailsLabel->setObjectName(QStringLiteral("DetailsLabel"));
        fDetailsLabel->setTextFormat(Qt::RichText);
        fDetailsLabel->setWordWrap(true);
        fDetailsLabel->setText(fDetailsTitleHtml);
    }
    fDetailsWebBrowser = new QTextBrowser(this);
    fDetailsWebBrowser->setObjectName(QStringLiteral("DetailsWebBrowser"));
    fDetailsWebBrowser->setAccessibleName(kRes65042.toString());
    // A click on a link in the details neither navigates nor opens anything.
    fDetailsWebBrowser->setOpenLinks(false);
    fDetailsWebBrowser->setHtml(DetailsPage());
    // Replaces the browser's built-in context menu: a right click emits the signal connected
    // below, and ShowDetailsMenu opens the two-item menu.
    fDetailsWebBrowser->setContextMenuPolicy(Qt::CustomContextMenu);
    fDetailsPopupMenu = new QMenu(this);
    fDetailsPopupMenu->addAction(kRes65056.toString(), fDetailsWebBrowser, &QTextBrowser::selectAll);
    fDetailsPopupMenu->addAction(kRes65057.toString(), fDetailsWebBrowser, &QTextBrowser::copy);
    connect(fDetailsWebBrowser, &QWidget::customContextMenuRequested, this, &TMessageDialog::ShowDetailsMenu);
}

int TMessageDialog::ButtonRowWidth() const
{
    // Spacing is added only between buttons: three of 75 give 245, and no buttons give 0.
    int width = 0;
    for (const QPointer<QPushButton>& button : fButtonControls)
        width += (width > 0 ? kButtonSpacing : 0) + button->width();
    return width;
}

void TMessageDialog::LayOut()
{
    // Works from the width to the height, because the wrapped message's height depends on the
    // width. With an icon, a message 300 wide and one button of 75, the width is max(300 + 47, 75)
    // + 30 = 377. If that message is 20 high, the height is 32 + 43 + 26 = 101.
    const QSize iconSize = fImage ? fImage->size() : QSize(0, 0);
    const int iconSpace = fImage ? iconSize.width() + 15 : 0;
    const bool hasDetails = fDetailsWebBrowser != nullptr;
    const int rowWidth = ButtonRowWidth();

    int clientWidth = fWidth;
    if (fDefaultWidthEnabled) {
        // Without wrapping, the size hint is the width of the message's longest line; wrapping is
        // turned on again once the final width is known.
        fMessageLabel->setWordWrap(false);
        clientWidth = std::max(fMessageLabel->sizeHint().width() + iconSpace, rowWidth) + 30;
        if (hasDetails && clientWidth < 420)
            clientWidth = 420;
        const QScreen* screen = MainWindow() ? MainWindow()->screen() : QGuiApplication::primaryScreen();
        const int workAreaWidth = screen ? screen->availableGeometry().width() : 0;
        // Halves round to even.
        const int maximum = std::max(700, int(std::nearbyint(0.7 * workAreaWidth)));
        // The limit is 70% of the screen's available width but at least 700: 1344 on a width of
        // 1920, 700 on 800. A width set by the caller skips this limit and the minimum of 420 for
        // details.
        clientWidth = std::min(clientWidth, maximum);
    }

    if (fImage)
        fImage->move(15, 13);
    // Takes off the icon's space and the margins of 15 on both sides: 377 - 47 - 30 gives back the
    // 300.
    const int messageWidth = clientWidth - iconSpace - 30;
    fMessageLabel->setWordWrap(true);
    const int messageHeight = fMessageLabel->heightForWidth(messageWidth);
    const int contentHeight = std::max(iconSize.height(), messageHeight);
    // With the default height, this share leaves 120 pixels for the details; with a height set by
    // the caller, 61 is the minimum and leaves 48.
    const int detailsShare = hasDetails ? (fDefaultHeightEnabled ? 133 : 61) : 0;
    const int buttonsShare = fButtonControls.empty() ? 0 : kButtonHeight + 18;
    const int neededHeight = contentHeight + detailsShare + buttonsShare + 26;
    // A height set too small is raised, so the message and buttons always fit: 80 becomes 101 in
    // the example above.
    const int clientHeight = fDefaultHeightEnabled ? neededHeight : std::max(fHeight, neededHeight);

    // A message lower than the icon is centred against it: 20 beside 32 starts at 15 + 6 = 21. A
    // taller one starts at 15.
    const int messageTop = iconSize.height() <= messageHeight ? 15 : 15 + (iconSize.height() - messageHeight) / 2;
    fMessageLabel->setGeometry(iconSpace + 15, messageTop, messageWidth, messageHeight);
    // What is left after 26 above the details and 13 below them. The 18 pixels in buttonsShare
    // then separate them from the buttons.
    const int detailsPlaceHeight = hasDetails ? clientHeight - contentHeight - buttonsShare - 39 : 0;
    if (hasDetails)
        PlaceDetails(15, contentHeight + 26, clientWidth - 30, detailsPlaceHeight);
    // The row is centred and ends 13 pixels above the bottom edge.
    PlaceButtons((clientWidth - rowWidth) / 2, clientHeight - kButtonHeight - 13);
    setFixedSize(clientWidth, clientHeight);
}

void TMessageDialog::PlaceDetails(int aLeft, int aTop, int aWidth, int aHeight)
{
    int viewTop = aTop;
    if (fDetailsLabel) {
        const int labelHeight = fDetailsLabel->heightForWidth(aWidth);
        fDetailsLabel->setGeometry(aLeft, aTop, aWidth, labelHeight);
        // Right below the title: a view reaching under it would cut its descenders.
        viewTop = aTop + labelHeight;
    }
    // The title takes its height from the details' share and the bottom edge stays put: of 120
    // pixels, a title of 16 leaves 104 for the view.
    fDetailsWebBrowser->setGeometry(aLeft, viewTop, aWidth, aTop + aHeight - viewTop);
}

void TMessageDialog::PlaceButtons(int aLeft, int aTop)
{
    int left = aLeft;
    for (const QPointer<QPushButton>& button : fButtonControls) {
        button->move(left, aTop);
        // Must add the same spacing that ButtonRowWidth counts, or the row is no longer centred.
        left += button->width() + kButtonSpacing;
    }
}

void TMessageDialog::MessageLinkActivated(const QString& aLink)
{
    if (ContainsText(aLink, QStringLiteral("://")) || ContainsText(aLink, QStringLiteral("mailto:"))) {
        if (IsSafeWebLink(aLink))
            QDesktopServices::openUrl(QUrl(aLink.trimmed()));
        else
            AppLog()->Warning(this, QStringLiteral("Link not opened: %s"), {aLink});
        return;
    }
    if (StartsWithIgnoreCase(aLink, QStringLiteral("closedlg:"))) {
        // The prefix has 9 characters, so the name starts at the tenth: "closedlg:mrYes" gives
        // "mrYes" and the result 6.
        const int result = ModalResultOfName(TextFrom(aLink, 10));
        // An unknown name or "0" leaves the dialog open.
        if (result != mrNone)
            done(result);
        return;
    }
    AppLog()->Warning(this, QStringLiteral("Link not opened: %s"), {aLink});
}

void TMessageDialog::ShowDetailsMenu(const QPoint& aPosition)
{
    // For a scrolling widget the signal's position is relative to the viewport, so it is mapped
    // from there and not from the browser's frame.
    fDetailsPopupMenu->popup(fDetailsWebBrowser->viewport()->mapToGlobal(aPosition));
}

void TMessageDialog::DestroyControls()
{
    // Deleting a null pointer does nothing, so parts that were not created for this message need
    // no test.
    delete fImage;
    delete fMessageLabel;
    for (const QPointer<QPushButton>& button : fButtonControls)
        delete button;
    // CreateButtons relies on an empty list: it picks the default button and the lone cancel
    // button by the list's size.
    fButtonControls.clear();
    delete fDetailsLabel;
    delete fDetailsPopupMenu;
    delete fDetailsWebBrowser;
}

QWidget* TMessageDialog::MainWindow() const
{
    // Prefers the active window, then takes the first visible plain window; dialogs, popups and
    // tool windows don't count in that search. With null, LayOut uses the primary screen and
    // ShowModal leaves the placing to the system.
    QWidget* active = QApplication::activeWindow();
    if (active && active != this)
        return active;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != this && widget->isVisible() && widget->windowType() == Qt::Window)
            return widget;
    return nullptr;
}

bool TMessageDialog::eventFilter(QObject* aWatched, QEvent* anEvent)
{
    // The label takes the focus with no link chosen, and Enter would go past it to the default button;
    // a Tab within the label, once it has taken the focus, chooses its first link. The type first: the
    // label's last events come while it is destroyed, no longer a QLabel.
    if (anEvent->type() == QEvent::FocusIn && aWatched == fMessageLabel) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(anEvent)->reason();
        // A mouse click that gives the focus must not move to the first link. The event queue
        // takes ownership of the posted event and deletes it.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            QCoreApplication::postEvent(fMessageLabel, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    }
    // The focus event itself is passed on, so the label still handles it.
    return QDialog::eventFilter(aWatched, anEvent);
}

void TMessageDialog::reject()
{
    // The window's close button arrives here. When a choice is required the call does nothing and
    // the dialog stays open. Otherwise the result is mrCancel, even if the only button is OK.
    if (CanCloseWithoutButton())
        done(mrCancel);
}

void TMessageDialog::keyPressEvent(QKeyEvent* anEvent)
{
    // QDialog would turn Escape into reject(). Here it clicks the cancel button instead, so the
    // result is that of the button, and with {mbYes, mbNo}, which has none, the key does nothing.
    if (anEvent->key() == Qt::Key_Escape && anEvent->modifiers() == Qt::NoModifier) {
        if (fCancelButton)
            fCancelButton->click();
        return;
    }
    QDialog::keyPressEvent(anEvent);
}
