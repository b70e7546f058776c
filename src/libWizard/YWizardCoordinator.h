#pragma once

#include "YVellObject.h"

// What the wizard's window asks of the coordinator that leads the user through the pages.
class YWizardCoordinator : public virtual YVellObject
{
public:
    static constexpr const char* Guid = "{3C0F5E2A-8B47-4D19-A6E1-52D7B9C04F63}";

    // Pushes the first page; called once, when the window is first shown.
    virtual void Start() = 0;
    // Ctrl+D: debug mode on, or a message that it is on already.
    virtual void UserRequiresDebugMode() = 0;
    // Ctrl+L: the log file in the desktop's text editor, or a message that there is none.
    virtual void UserRequiresDisplayLog() = 0;
};
