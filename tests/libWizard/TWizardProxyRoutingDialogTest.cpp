/*
 * Exercises the proxy settings dialog: how it displays a given routing, which choices enable the
 * host and port edits, what OK validates, and what cancelling leaves alone. The tests operate the
 * real widgets and then read the outcome back from ProxyRouting(). Two helpers turn the focused
 * widget and the resulting routing into strings, so that the expectations can be kept in plain
 * tables.
 */
#include "TWizardProxyRoutingDialog.h"
#include "TProxyCustomRouting.h"
#include "TProxyDirectRouting.h"
#include "TProxySystemRouting.h"
#include "TestModal.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

QString FocusedName(const QWidget* aWindow)
{
    // QWidget::focusWidget() gives the child that last received setFocus() in this window, even
    // when the window is not the active one. It is null if no child has had the focus, which
    // yields an empty name.
    const QWidget* focused = aWindow->focusWidget();
    return focused ? focused->objectName() : QString();
}

// "System", "Direct" or "host:port".
QString Describe(const Ref<YProxyRouting>& aRouting)
{
    if (aRouting.As<YProxySystemRouting>())
        return QStringLiteral("System");
    if (aRouting.As<YProxyDirectRouting>())
        return QStringLiteral("Direct");
    const Ref<YProxyCustomRouting> custom = aRouting.As<YProxyCustomRouting>();
    return custom->Host() + u':' + QString::number(custom->Port());
}

} // namespace

TEST(TWizardProxyRoutingDialogTest, CustomRoutingIsShownAndItsEditsFollowTheChoice)
{
    const Ref<YProxyRouting> routing = TProxyCustomRouting::Create(QStringLiteral("proxy.firma.sk"), 3128);
    TWizardProxyRoutingDialog dialog(routing, nullptr);
    EXPECT_EQ(dialog.size(), QSize(385, 201));
    EXPECT_TRUE(dialog.CustomRoutingRadioButton()->isChecked());
    EXPECT_EQ(dialog.HostEdit()->text(), QStringLiteral("proxy.firma.sk"));
    EXPECT_EQ(dialog.PortEdit()->text(), QStringLiteral("3128"));
    EXPECT_TRUE(dialog.HostEdit()->isEnabled());
    dialog.DirectRoutingRadioButton()->click();
    EXPECT_FALSE(dialog.HostEdit()->isEnabled());
    EXPECT_FALSE(dialog.PortEdit()->isEnabled());
    // Disabling the edits keeps their text, so the host is still there if the user goes back to
    // the custom choice.
    EXPECT_EQ(dialog.HostEdit()->text(), QStringLiteral("proxy.firma.sk"));
    dialog.SystemRoutingRadioButton()->click();
    EXPECT_FALSE(dialog.PortEdit()->isEnabled());
#ifndef Q_OS_WIN
    // The system's settings are the desktop's here, not another system's.
    EXPECT_EQ(dialog.SystemRoutingRadioButton()->text(),
        QStringLiteral("Prevziať nastavenia servera proxy zo systému (odporúča sa)"));
#endif
}

// A caption longer than its button is cut at the group's edge.
TEST(TWizardProxyRoutingDialogTest, EveryCaptionFitsItsOptionAndTheGroup)
{
    TWizardProxyRoutingDialog dialog(TProxyDirectRouting::Create(), nullptr);
    for (const QRadioButton* option : dialog.findChildren<QRadioButton*>()) {
        SCOPED_TRACE(option->text().toStdString());
        // sizeHint() is the room the caption needs in the current font and style, width() is what
        // the layout gave it.
        EXPECT_LE(option->sizeHint().width(), option->width());
        // geometry() is in the parent's coordinates, as is the parent's contentsRect(), so the two
        // right edges can be compared directly.
        EXPECT_LE(option->geometry().right(), option->parentWidget()->contentsRect().right());
    }
}

// An empty host together with port "80a" reports only the host, which fixes the order of the
// checks. Ports 0 and 65536 lie just outside the valid range of 1 to 65535. With Direct chosen,
// the host text "not checked" passes without a warning.
TEST(TWizardProxyRoutingDialogTest, OkValidatesHostBeforePort)
{
    const struct {
        const char* Choice;
        const char* Host;
        const char* Port;
        const char* Warning; // nullptr: accepted
        const char* Result; // the routing, or the focused edit after the warning
    } cases[] = {
        {"Custom", "192.168.1.10", "8080", nullptr, "192.168.1.10:8080"},
        {"Custom", " proxy.firma.sk ", " 3128 ", nullptr, "proxy.firma.sk:3128"},
        {"Custom", "proxy.firma.sk:3128", "3128", "Adresa (alebo URL) proxy servera nie je vyplnená správne.",
            "HostEdit"},
        {"Custom", "", "80a", "Adresa (alebo URL) proxy servera musí byť vyplnená.", "HostEdit"},
        {"Custom", "proxy", "", "Port proxy servera musí byť vyplnený.", "PortEdit"},
        {"Custom", "proxy", "0", "Port proxy servera nie je vyplnený správne.", "PortEdit"},
        {"Custom", "proxy", "65536", "Port proxy servera nie je vyplnený správne.", "PortEdit"},
        {"Custom", "proxy", "80a", "Port proxy servera nie je vyplnený správne.", "PortEdit"},
        {"Direct", "not checked", "", nullptr, "Direct"},
        {"System", "", "", nullptr, "System"},
    };
    for (const auto& c : cases) {
        // Each case starts from a direct routing, so reading "Direct" after a warning means the
        // refused entries did not reach ProxyRouting().
        TWizardProxyRoutingDialog dialog(TProxyDirectRouting::Create(), nullptr);
        dialog.show();
        // Builds the object name, for example "Custom" gives "CustomRoutingRadioButton".
        // findChild() returns null when no button has that name, so renaming a button in the
        // dialog means changing this too.
        dialog.findChild<QRadioButton*>(QString::fromUtf8(c.Choice) + QStringLiteral("RoutingRadioButton"))->click();
        dialog.HostEdit()->setText(QString::fromUtf8(c.Host));
        dialog.PortEdit()->setText(QString::fromUtf8(c.Port));
        // Moves the focus away from the edits, so that the check after a warning sees where the
        // dialog put it.
        dialog.OkButton()->setFocus();
        TTestModalAnswerer warning(PressEnter);
        dialog.OkButton()->click();
        if (c.Warning) {
            ASSERT_EQ(warning.Seen().size(), 1u) << c.Host << " " << c.Port;
            EXPECT_EQ(warning.Seen()[0].Text, QString::fromUtf8(c.Warning));
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(FocusedName(&dialog), QString::fromUtf8(c.Result));
            EXPECT_EQ(Describe(dialog.ProxyRouting()), QStringLiteral("Direct"));
        } else {
            EXPECT_TRUE(warning.Seen().empty()) << c.Host << " " << c.Port;
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(Describe(dialog.ProxyRouting()), QString::fromUtf8(c.Result));
        }
    }
}

TEST(TWizardProxyRoutingDialogTest, CancelNeverValidatesAndKeepsTheRouting)
{
    const Ref<YProxyRouting> routing = TProxyCustomRouting::Create(QStringLiteral("proxy.firma.sk"), 3128);
    // Three ways out of the dialog: its Cancel button, Escape pressed inside an edit, and closing
    // the window.
    const std::function<void(TWizardProxyRoutingDialog&)> cancels[] = {
        [](TWizardProxyRoutingDialog& aDialog) { aDialog.CancelButton()->click(); },
        [](TWizardProxyRoutingDialog& aDialog) { QTest::keyClick(aDialog.HostEdit(), Qt::Key_Escape); },
        [](TWizardProxyRoutingDialog& aDialog) { aDialog.close(); },
    };
    for (const auto& cancel : cancels) {
        TWizardProxyRoutingDialog dialog(routing, nullptr);
        dialog.show();
        // A host with a port in it is refused by OK, so a validation run by mistake would show up
        // as a warning.
        dialog.HostEdit()->setText(QStringLiteral("zlá adresa:80"));
        dialog.HostEdit()->setFocus();
        TTestModalAnswerer warning(PressEnter);
        cancel(dialog);
        EXPECT_TRUE(warning.Seen().empty());
        EXPECT_FALSE(dialog.isVisible());
        // Rejected is also the value result() has before the dialog ends, so it is the hidden
        // window above that shows the dialog has closed.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(Describe(dialog.ProxyRouting()), QStringLiteral("proxy.firma.sk:3128"));
    }
    // The routing passed in must be unchanged as well, in case the dialog were to edit the shared
    // object in place.
    EXPECT_EQ(Describe(routing), QStringLiteral("proxy.firma.sk:3128"));
}
