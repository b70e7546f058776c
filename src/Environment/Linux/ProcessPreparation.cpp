/*
 * Preparing the process takes no work here, so the call returns at once.
 */
#include "EnvironmentStart.h"

void PrepareProcess() { }
