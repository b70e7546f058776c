#pragma once

// Debug mode as the wizard has it: the log file in the data folder (emptied first) becomes the writer
// of every module log, all of them but "App" at level llDebug, and the run's first lines say which
// program is running. Only once per run.
void ActivateDebugMode();
