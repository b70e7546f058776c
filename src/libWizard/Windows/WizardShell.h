#pragma once

#include "TWizardStartFileOpener.h"

// What the shell's answer to opening the start file means: executed, or the system's error after it.
// The user who answers No to the elevation prompt cancels it (ERROR_CANCELLED).
TStartFileAnswer StartFileAnswerOf(bool anExecuted, unsigned long anError);
