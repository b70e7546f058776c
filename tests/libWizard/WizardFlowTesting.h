#pragma once

#include "BrumoDemoProcess.h"
#include "TWizardCoordinator.h"
#include "TWizardQuonLoginFrame.h"
#include "TWizardSelectProductFrame.h"
#include "TestCacheHome.h"
#include "TestModal.h"
#include "TestWizard.h"
#include "TestXdgOpen.h"
#include "YDorrikConfig.h"

#include <gtest/gtest.h>

#include <QList>
#include <QUrl>
#include <memory>

// The configuration file as it is now; "(missing)" when there is none.
QByteArray ConfigFileContents();

// The wizard in the real window with the real coordinator against one brumo-demo of the test suite.
// The coordinator opens no folder with the desktop: it notes the URLs.
class WizardFlowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // The wizards opened from now on address aService and trust its CA.
    static void UseService(const BrumoDemoProcess& aService);

    // The window with a configuration file written before the coordinator starts.
    void Open(const Ref<YProxyRouting>& aRouting, const Ref<YQuonAuthorization>& aSaved = nullptr);
    void Open(const Ref<YDorrikConfig>& aConfig);

    TWizardForm& Form() { return fWizard->Form(); }
    TWizardCoordinator* Coordinator() { return dynamic_cast<TWizardCoordinator*>(Form().Coordinator().Get()); }

    void Login(const QString& aUserId, const QString& aPassword, bool aSave);

    // Runs the loop until the top page is of class T and anErrors saw aCount messages.
    template <class T> T* WaitFor(const TTestModalAnswerer& anErrors, size_t aCount)
    {
        RunLoopUntil([&] { return dynamic_cast<T*>(Form().PresentedFrame()) && anErrors.Seen().size() >= aCount; });
        EXPECT_EQ(anErrors.Seen().size(), aCount);
        return dynamic_cast<T*>(Form().PresentedFrame());
    }

    // Logged in as demo: the product page.
    TWizardSelectProductFrame* LoginToProducts();

    // The object name of the window's focused control, empty when none.
    QString FocusedName() const;

    static BrumoDemoProcess* gBrumo;
    // Each test downloads into a cache of its own: files an earlier test left there would be handed
    // on without a request.
    TTestCacheHome fCacheHome;
    std::unique_ptr<TTestWizard> fWizard;
    // Whether the window has closed (as the program ends then), not only hidden.
    bool fClosed = false;
    TWizardQuonLoginFrame* fLogin = nullptr;
    QByteArray fConfigBefore;
    // What the coordinator asked the desktop to open, in order (folders, the log file).
    QList<QUrl> fOpenedUrls;
    // The start file of an installation goes to this xdg-open, never to the machine's own.
    TTestXdgOpen fXdgOpen;
};
