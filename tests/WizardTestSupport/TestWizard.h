#pragma once

#include "Environment.h"
#include "TWizardForm.h"
#include "TestLoop.h"

#include <QTemporaryDir>
#include <memory>

// The module logs as they were (writer, level), put back when this goes: debug mode changes them
// for the whole process.
class TTestModuleLogs
{
public:
    TTestModuleLogs();
    ~TTestModuleLogs();
    TTestModuleLogs(const TTestModuleLogs&) = delete;
    TTestModuleLogs& operator=(const TTestModuleLogs&) = delete;

private:
    struct TSaved;
    std::vector<TSaved> fSaved;
};

// The real coordinator as a build of that configuration makes it.
TWizardCoordinatorFactory RealCoordinator(TBuildConfiguration aBuildConfiguration = bcRelease);

// The wizard's real window in the test process (offscreen under ctest), shown, with the coordinator
// of aFactory. The program's data folder (log,
// configuration) lies in a data home of the test's own (XDG_DATA_HOME); the module logs and the
// data home are put back at the end.
class TTestWizard
{
public:
    explicit TTestWizard(const TWizardCoordinatorFactory& aFactory = RealCoordinator());
    ~TTestWizard();
    TTestWizard(const TTestWizard&) = delete;
    TTestWizard& operator=(const TTestWizard&) = delete;

    TWizardForm& Form() { return *fForm; }
    // The data home's path; the program's data folder lies below it.
    QString DataHome() const { return fDataHome.path(); }

    // Runs the main loop until the top page is of class T; that page, or nil after five seconds.
    template <class T> T* WaitForFrame()
    {
        RunLoopUntil([this] { return dynamic_cast<T*>(fForm->PresentedFrame()) != nullptr; });
        return dynamic_cast<T*>(fForm->PresentedFrame());
    }
    // A key typed into the window: to its focused control, else to the window.
    void PressKey(Qt::Key aKey, Qt::KeyboardModifiers aModifiers = Qt::NoModifier);

private:
    QTemporaryDir fDataHome;
    QByteArray fPreviousDataHome;
    TTestModuleLogs fLogs;
    std::unique_ptr<TWizardForm> fForm;
};
