/*
 * Offers two targets for the files, a new desktop folder or a path of the user's own, and hands
 * the chosen path to fOnDone. The desktop folder's name is worked out once in the constructor and
 * used again by ButtonNextClick. UpdateControls derives the look of the custom edit and its button
 * from the checked option, the focus and the text, so it is connected to the signals of the
 * options and the edit, and eventFilter calls it when the focus moves.
 */
#include "TWizardSelectFolderFrame.h"

#include "Environment.h"
#include "QuonFolders.h"
#include "TClickableLabel.h"
#include "TWizardFolderDialog.h"
#include "WizardTexts.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QColor kDesktopFolderNameColor(0x00, 0x40, 0x80);
const QColor kCueTextColor(0x80, 0x80, 0x80);
const int kDesktopFolderNameWidth = 425;

// A label at aLeft, aTop, as wide as its text, whose click checks anOption.
TClickableLabel* NewPlainOptionLabel(
    QRadioButton* anOption, const QString& aName, const QString& aText, int aLeft, int aTop)
{
    TClickableLabel* label = NewOptionLabel(anOption, aName);
    // Plain text shows a folder name with characters such as < or & as it is, instead of reading
    // it as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(aText);
    label->move(aLeft, aTop);
    label->adjustSize();
    // The option gets the whole text, even where the label itself is shortened later, as the
    // desktop folder's name is.
    AddOptionDescription(anOption, aText);
    return label;
}

} // namespace

TWizardSelectFolderFrame::TWizardSelectFolderFrame(
    const Ref<YQuonProduct>& aProduct, const TWizardSelectFolderDone& anOnDone)
    : TWizardFrame(kRes64699.toString(), kRes64700.toString(), fpPersistent, {}, kRes64701.toString())
    , fOnDone(anOnDone)
{
    VELL_ASSERT(aProduct);
    fDesktopFolderName = UniqueNewFolderName(DesktopFolderPath(), aProduct->FolderName());
    fDesktopFolderRadioButton = NewBoldOption(
        this, QStringLiteral("DesktopFolderRadioButton"), kWizardDesktopFolderCaption.toString(), {72, 96, 329, 17});
    // Checked before toggled is connected: UpdateControls would otherwise run while the custom
    // option, the edit and the button are still null.
    fDesktopFolderRadioButton->setChecked(true);
    NewPlainOptionLabel(fDesktopFolderRadioButton, QStringLiteral("DesktopFolderDescriptionLabel"),
        kWizardDesktopFolderDescription.toString(), 89, 114);
    fDesktopFolderNameLabel = NewPlainOptionLabel(
        fDesktopFolderRadioButton, QStringLiteral("DesktopFolderNameLabel"), fDesktopFolderName, 88, 131);
    fDesktopFolderNameLabel->setFont(SemiboldFont(font(), !SemiboldFontInstalled()));
    QPalette palette = fDesktopFolderNameLabel->palette();
    palette.setColor(QPalette::WindowText, kDesktopFolderNameColor);
    fDesktopFolderNameLabel->setPalette(palette);
    // Measured after setFont, so that the name is cut for the font it is drawn in. Only the label
    // is shortened; fDesktopFolderName stays whole for the path.
    const QFontMetrics metrics(fDesktopFolderNameLabel->font());
    fDesktopFolderNameLabel->setText(metrics.elidedText(fDesktopFolderName, Qt::ElideRight, kDesktopFolderNameWidth));
    // Replaces the size that NewPlainOptionLabel took from the earlier font and the full text.
    fDesktopFolderNameLabel->setGeometry(88, 131, kDesktopFolderNameWidth, metrics.height());

    fCustomFolderRadioButton = NewBoldOption(
        this, QStringLiteral("CustomFolderRadioButton"), kWizardCustomFolderCaption.toString(), {72, 192, 321, 17});
    fCustomFolderDescriptionLabel = NewPlainOptionLabel(fCustomFolderRadioButton,
        QStringLiteral("CustomFolderDescriptionLabel"), kWizardCustomFolderDescription.toString(), 89, 210);
    fCustomFolderEdit = new QLineEdit(this);
    fCustomFolderEdit->setObjectName(QStringLiteral("CustomFolderEdit"));
    fCustomFolderEdit->setAccessibleName(kRes64677.toString());
    fCustomFolderEdit->setGeometry(88, 230, 351, 23);
    palette = fCustomFolderEdit->palette();
    palette.setColor(QPalette::PlaceholderText, kCueTextColor);
    // A disabled edit has the button face's colour.
    palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Active, QPalette::Button));
    fCustomFolderEdit->setPalette(palette);
    // QLineEdit has no signal for gaining the focus, so the filter watches for it.
    fCustomFolderEdit->installEventFilter(this);
    // Text put in without the focus (the folder dialog's) must not keep the cue's style.
    connect(fCustomFolderEdit, &QLineEdit::textChanged, this, &TWizardSelectFolderFrame::UpdateControls);
    fCustomFolderSelectButton = new QPushButton(kWizardCustomFolderSelectCaption.toString(), this);
    fCustomFolderSelectButton->setObjectName(QStringLiteral("CustomFolderSelectButton"));
    fCustomFolderSelectButton->setGeometry(440, 229, 56, 25);
    connect(fCustomFolderSelectButton, &QPushButton::clicked, this,
        &TWizardSelectFolderFrame::CustomFolderSelectButtonClick);

    for (QRadioButton* option : {fDesktopFolderRadioButton, fCustomFolderRadioButton})
        connect(option, &QRadioButton::toggled, this, &TWizardSelectFolderFrame::UpdateControls);
    GroupOptions({fDesktopFolderRadioButton, fCustomFolderRadioButton});
    UpdateControls();
}

QWidget* TWizardSelectFolderFrame::FocusTarget()
{
    return CheckedOption({fDesktopFolderRadioButton, fCustomFolderRadioButton});
}

void TWizardSelectFolderFrame::UpdateControls()
{
    const bool custom = fCustomFolderRadioButton->isChecked();
    fCustomFolderEdit->setEnabled(custom);
    // With the custom option checked and the edit empty, the cue shows until the edit gets the
    // focus, and comes back if the focus leaves it still empty.
    const bool cue = custom && !fCustomFolderEdit->hasFocus() && fCustomFolderEdit->text().isEmpty();
    fCustomFolderEdit->setPlaceholderText(cue ? kRes64702.toString() : QString());
    QFont editFont = fCustomFolderEdit->font();
    // The font applies to typed text as well as to the cue, so italics must go as soon as there is
    // text.
    editFont.setItalic(cue);
    fCustomFolderEdit->setFont(editFont);
    fCustomFolderSelectButton->setEnabled(custom);
}

bool TWizardSelectFolderFrame::eventFilter(QObject* aWatched, QEvent* anEvent)
{
    if (aWatched == fCustomFolderEdit && (anEvent->type() == QEvent::FocusIn || anEvent->type() == QEvent::FocusOut))
        UpdateControls();
    // The focus events are only observed; they go on, so the edit still handles them itself.
    return TWizardFrame::eventFilter(aWatched, anEvent);
}

void TWizardSelectFolderFrame::ButtonNextClick()
{
    QString path;
    // The two parts are joined as they stand, so DesktopFolderPath has to end with a separator.
    if (fDesktopFolderRadioButton->isChecked())
        path = DesktopFolderPath() + fDesktopFolderName;
    else {
        path = fCustomFolderEdit->text().trimmed();
        // An empty path and an incomplete one are both refused here, each with its own message;
        // the page stays and fOnDone is not called.
        if (path.isEmpty() || !IsFullFolderPath(path)) {
            ShowTitledMessage(mtWarning, (path.isEmpty() ? kRes64703 : kRes64672).toString());
            FocusControl(fCustomFolderEdit);
            return;
        }
    }
    if (fOnDone)
        fOnDone(path);
}

void TWizardSelectFolderFrame::CustomFolderSelectButtonClick()
{
    const QString path = TWizardFolderDialog::Execute(this);
    // An empty result keeps the path already in the edit. A new one sends textChanged, which runs
    // UpdateControls and so removes the cue's italics.
    if (!path.isEmpty())
        fCustomFolderEdit->setText(path);
}
