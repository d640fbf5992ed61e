#pragma once
#include <optional>
#include <string>
#include <vector>

#include "AppOptions.h"

// Parses the command line; on a bad flag returns none and fills `error`.
std::optional<AppOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* UsageText();
