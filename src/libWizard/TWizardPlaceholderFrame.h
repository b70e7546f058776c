#pragma once

#include "TWizardFrame.h"

// Stands in for the login page until the wizard's pages are built: a persistent page without Next.
class TWizardPlaceholderFrame : public TWizardFrame
{
    Q_OBJECT

public:
    TWizardPlaceholderFrame();
};
