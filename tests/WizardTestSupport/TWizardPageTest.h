#pragma once

#include "TestWizard.h"

#include <gtest/gtest.h>

// A window whose coordinator pushes nothing, for tests that push the page under test themselves.
class TWizardPageTest : public ::testing::Test
{
protected:
    TWizardPageTest();

    // The object name of the window's focused control, empty when none.
    QString FocusedName() const;

    TTestWizard fWizard;
};
