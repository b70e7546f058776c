/*
 * Shows a proxy routing as three radio buttons with a host and a port edit, and turns the choice
 * back into a routing. The constructor copies the routing it is given and checks the button of its
 * kind. OK and Cancel both end in done, which asks ChosenRouting for a new routing unless the
 * dialog is rejected, and keeps the dialog open when none comes back. After construction
 * fProxyRouting changes only in done, so a rejected dialog leaves it as it was.
 */
#include "TWizardProxyRoutingDialog.h"

#include "Dorrik.h"
#include "Proxy.h"
#include "TProxyCustomRouting.h"
#include "TProxyDirectRouting.h"
#include "TProxySystemRouting.h"
#include "Wizard.h"
#include "WizardTexts.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

#ifdef Q_OS_WIN
constexpr int kRadioButtonWidth = 313;
#else
// The system routing's caption is longer here; the group's inside has room for it.
constexpr int kRadioButtonWidth = 326;
#endif

// The buttons start at 24, so the widths 313 and 326 end at 337 and 350, inside the group box's
// 353.
QRadioButton* NewRadioButton(QWidget* aParent, const QString& aName, QStringView aCaption, int aTop)
{
    auto* button = new QRadioButton(aCaption.toString(), aParent);
    button->setObjectName(aName);
    button->setGeometry(24, aTop, kRadioButtonWidth, 17);
    return button;
}

QLineEdit* NewEdit(QWidget* aParent, const QString& aName, const QRect& aGeometry, QStringView aCaption)
{
    auto* edit = new QLineEdit(aParent);
    edit->setObjectName(aName);
    edit->setGeometry(aGeometry);
    NewEditLabel(edit, aCaption.toString(), false);
    return edit;
}

QPushButton* NewButton(QWidget* aParent, const QString& aName, QStringView aCaption, int aLeft)
{
    auto* button = new QPushButton(aCaption.toString(), aParent);
    button->setObjectName(aName);
    // With left edges of 206 and 294 the buttons span 206 to 281 and 294 to 369; the second ends
    // flush with the group box (16 + 353).
    button->setGeometry(aLeft, 160, 75, 25);
    return button;
}

} // namespace

TWizardProxyRoutingDialog::TWizardProxyRoutingDialog(const Ref<YProxyRouting>& aProxyRouting, QWidget* aParent)
    : QDialog(aParent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    VELL_ASSERT(aProxyRouting);
    fProxyRouting = CopyOf<YProxyRouting>(aProxyRouting);
    setObjectName(QStringLiteral("ProxyRoutingDialog"));
    setWindowTitle(kWizardRoutingDialogCaption.toString());
    static const QString tahoma = QStringLiteral("Tahoma");
    QFont dialogFont(QFontDatabase::hasFamily(tahoma) ? tahoma : UiFontFamily());
    // A size in pixels keeps the text in step with the geometry below, which is fixed in pixels
    // too.
    dialogFont.setPixelSize(11);
    setFont(dialogFont);
    setFixedSize(385, 201);

    auto* group = new QGroupBox(kWizardRoutingGroupCaption.toString(), this);
    group->setObjectName(QStringLiteral("RoutingGroupBox"));
    group->setGeometry(16, 12, 353, 133);
    fSystemRoutingRadioButton
        = NewRadioButton(group, QStringLiteral("SystemRoutingRadioButton"), kWizardSystemRoutingCaption, 23);
    fDirectRoutingRadioButton
        = NewRadioButton(group, QStringLiteral("DirectRoutingRadioButton"), kWizardDirectRoutingCaption, 48);
    fCustomRoutingRadioButton
        = NewRadioButton(group, QStringLiteral("CustomRoutingRadioButton"), kWizardCustomRoutingCaption, 72);
    fHostEdit = NewEdit(group, QStringLiteral("HostEdit"), QRect(83, 94, 168, 21), kWizardHostCaption);
    fPortEdit = NewEdit(group, QStringLiteral("PortEdit"), QRect(296, 94, 38, 21), kWizardPortCaption);
    // UpdateControls uses both edits and the custom button, so they must exist before the first
    // toggled signal; the setChecked calls below already send one.
    for (QRadioButton* button : {fSystemRoutingRadioButton, fDirectRoutingRadioButton, fCustomRoutingRadioButton})
        connect(button, &QRadioButton::toggled, this, &TWizardProxyRoutingDialog::UpdateControls);

    fOkButton = NewButton(this, QStringLiteral("OkButton"), kWizardOkCaption, 206);
    fOkButton->setDefault(true);
    connect(fOkButton, &QPushButton::clicked, this, &QDialog::accept);
    fCancelButton = NewButton(this, QStringLiteral("CancelButton"), kWizardCancelCaption, 294);
    connect(fCancelButton, &QPushButton::clicked, this, &QDialog::reject);

    if (fProxyRouting.As<YProxySystemRouting>()) {
        fSystemRoutingRadioButton->setChecked(true);
    } else if (fProxyRouting.As<YProxyDirectRouting>()) {
        fDirectRoutingRadioButton->setChecked(true);
    } else {
        const Ref<YProxyCustomRouting> custom = fProxyRouting.As<YProxyCustomRouting>();
        // A routing of a fourth kind would need its own button and branch; here it stops at the
        // assertion.
        VELL_ASSERT(custom);
        fCustomRoutingRadioButton->setChecked(true);
        fHostEdit->setText(custom->Host());
        fPortEdit->setText(QString::number(custom->Port()));
    }
    UpdateControls();
}

void TWizardProxyRoutingDialog::UpdateControls()
{
    const bool custom = fCustomRoutingRadioButton->isChecked();
    fHostEdit->setEnabled(custom);
    fPortEdit->setEnabled(custom);
}

void TWizardProxyRoutingDialog::done(int aResult)
{
    if (aResult != QDialog::Rejected) {
        const Ref<YProxyRouting> routing = ChosenRouting();
        // Returning without the base call keeps the dialog open, with the entries and
        // fProxyRouting untouched.
        if (!routing)
            return;
        fProxyRouting = routing;
    }
    QDialog::done(aResult);
}

Ref<YProxyRouting> TWizardProxyRoutingDialog::ChosenRouting()
{
    if (fSystemRoutingRadioButton->isChecked())
        return TProxySystemRouting::Create();
    if (fDirectRoutingRadioButton->isChecked())
        return TProxyDirectRouting::Create();
    // Radio buttons with the same parent exclude each other and the constructor checks one, so one
    // of the three is checked here.
    VELL_ASSERT(fCustomRoutingRadioButton->isChecked());
    const QString host = fHostEdit->text().trimmed();
    // The host is tested before the port and each failure returns at once, so two bad entries
    // still give one warning.
    if (host.isEmpty() || !IsValidProxyHost(host)) {
        ShowEditWarning(fHostEdit, (host.isEmpty() ? kRes65044 : kRes65045).toString());
        return nullptr;
    }
    const QString portText = fPortEdit->text().trimmed();
    bool isNumber = false;
    // Text such as "80a", or a number too big for an int, clears isNumber. Base 10 reads "010" as
    // 10, not as octal 8.
    const int port = portText.toInt(&isNumber, 10);
    if (portText.isEmpty() || !isNumber || !IsValidProxyPort(port)) {
        ShowEditWarning(fPortEdit, (portText.isEmpty() ? kRes65046 : kRes65047).toString());
        return nullptr;
    }
    return TProxyCustomRouting::Create(host, port);
}
