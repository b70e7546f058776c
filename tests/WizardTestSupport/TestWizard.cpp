/*
 * Shows a real wizard window for a test and undoes what that changes in the process. The
 * constructor redirects XDG_DATA_HOME before it makes the form, then runs the event loop until the
 * window is active and has its coordinator. At the end the form goes first, then the variable is
 * put back, and the log settings follow when the member fLogs is destroyed.
 */
#include "TestWizard.h"

#include "Coop.h"
#include "Proxy.h"
#include "Quon.h"
#include "TVellLog.h"
#include "TWizardCoordinator.h"
#include "Wapi.h"

#include <QFile>
#include <QTest>

struct TTestModuleLogs::TSaved {
    Ref<YVellLog> Log;
    Ref<YVellLogWriter> Writer;
    TVellLogLevel Level;
};

TTestModuleLogs::TTestModuleLogs()
{
    for (const Ref<YVellLog>& log : {AppLog(), VellLog(), CoopLog(), QuonLog(), WapiLog(), ProxyLog()})
        fSaved.push_back({log, log->Writer(), log->Level()});
}

TTestModuleLogs::~TTestModuleLogs()
{
    for (const TSaved& saved : fSaved) {
        saved.Log->SetWriter(saved.Writer);
        saved.Log->SetLevel(saved.Level);
    }
}

TWizardCoordinatorFactory RealCoordinator(TBuildConfiguration aBuildConfiguration)
{
    // The configuration is captured by value, so the factory can be called after this function has
    // returned.
    return [aBuildConfiguration](TWizardForm* aForm) { return TWizardCoordinator::Create(aForm, aBuildConfiguration); };
}

TTestWizard::TTestWizard(const TWizardCoordinatorFactory& aFactory)
    : fPreviousDataHome(qgetenv("XDG_DATA_HOME"))
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(fDataHome.path()));
    fForm = std::make_unique<TWizardForm>(aFactory);
    fForm->show();
    // Active, as a window is that the user types into.
    fForm->activateWindow();
    RunLoopUntil([this] { return fForm->isActiveWindow() && fForm->Coordinator(); });
}

TTestWizard::~TTestWizard()
{
    fForm.reset();
    qputenv("XDG_DATA_HOME", fPreviousDataHome);
}

void TTestWizard::PressKey(Qt::Key aKey, Qt::KeyboardModifiers aModifiers)
{
    QWidget* focused = fForm->focusWidget();
    QTest::keyClick(focused ? focused : fForm.get(), aKey, aModifiers);
}
