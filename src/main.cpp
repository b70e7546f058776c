#include "Coop.h"
#include "Dorrik.h"
#include "EnvironmentStart.h"
#include "TDorrikKeyring.h"
#include "TWizardForm.h"
#include "Wizard.h"
#include "WizardTexts.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>

int main(int argc, char** argv)
{
    PrepareProcess();
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(kWizardTitle.toString());
    // Docks match the window to the installed zbernik.desktop, whose id the taskbar progress sends.
    QGuiApplication::setDesktopFileName(QStringLiteral("zbernik"));
    // One look on every desktop: the layout's pixel positions are drawn for it.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(UiFont());
    QTranslator qtTranslator;
    InstallQtTranslation(qtTranslator);
    UseSlovakFormats();
    SetEscapedExceptionHandler(ShowEscapedException);

    // The program ends when the wizard's window has closed, also when it was hidden before.
    QApplication::setQuitOnLastWindowClosed(false);
    TWizardForm window;
    QObject::connect(&window, &TWizardForm::Closed, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    window.show();
    // For the test of the installed program: the window closes once the loop runs after showing it.
    if (qEnvironmentVariableIsSet("ZBERNIK_CLOSE_WHEN_SHOWN"))
        QTimer::singleShot(0, &window, &QWidget::close);
    const int exitCode = QApplication::exec();
    // Canceled work that is still ending ends before the process does.
    WaitForBackgroundThreads(10000);
    // The saved passwords reach the keyring, or the configuration file when it refuses them.
    TDorrikKeyring::WaitForChanges(TDorrikKeyring::kExitWaitLimit);
    SetEscapedExceptionHandler(nullptr);
    return exitCode;
}
