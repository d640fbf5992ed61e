#pragma once
#include <functional>

#include "AppOptions.h"

// Runs the game in a window until it is closed (or, with --screenshot, until the shot is taken).
int RunWindowed(const AppOptions& options, const std::function<void()>& boot);
