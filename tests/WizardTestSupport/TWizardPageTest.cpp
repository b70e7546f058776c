/*
 * Gives page tests a wizard window whose coordinator does nothing when started or asked for debug
 * mode or the log.
 */
#include "TWizardPageTest.h"

#include "TVellObject.h"

namespace {

class TIdleCoordinator : public TVellObject, public virtual YWizardCoordinator
{
    VELL_CLASS(TIdleCoordinator)

public:
    static Ref<YWizardCoordinator> Create() { return Adopt(new TIdleCoordinator()); }
    void Start() override { }
    void UserRequiresDebugMode() override { }
    void UserRequiresDisplayLog() override { }

private:
    TIdleCoordinator() = default;
};

} // namespace

TWizardPageTest::TWizardPageTest()
    : fWizard([](TWizardForm*) { return TIdleCoordinator::Create(); })
{ }

QString TWizardPageTest::FocusedName() const
{
    // The cast is needed to call Form() from a const method. The form is asked for its own focus
    // widget, so the window need not be active.
    const QWidget* focused = const_cast<TTestWizard&>(fWizard).Form().focusWidget();
    return focused ? focused->objectName() : QString();
}
