#pragma once
#include "AppOptions.h"

// Runs the game without a window at a fixed step, as fast as the CPU allows.
int RunHeadless(const AppOptions& options);
