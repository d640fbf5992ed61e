#pragma once
#include <functional>

#include "AppOptions.h"

// Runs the game in the browser page: the browser's animation frame drives the frame. Returns
// only when the page could not start; otherwise the page owns the loop from here on.
int RunInPage(const AppOptions& options, const std::function<void()>& boot);
