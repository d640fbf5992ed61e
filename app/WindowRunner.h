#pragma once
#include <functional>

#include "AppOptions.h"

// Runs the game in a window until it is closed or the game quits; with --screenshot, until the
// shot is written (exit 0) or could not be (exit 1). `boot` loads the first scene once the
// window and renderer exist.
int RunWindowed(const AppOptions& options, const std::function<void()>& boot);
