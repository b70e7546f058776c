#pragma once

#include <shobjidl.h>

// Makes the taskbar list that the taskbar buttons made from then on show their progress with: the
// shell's by default. A test puts one of its own in its place; nullptr restores the shell's.
using TTaskbarListMaker = ITaskbarList3* (*)();
void SetTaskbarListMaker(TTaskbarListMaker aMaker);
