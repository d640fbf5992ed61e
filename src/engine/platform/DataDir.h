#pragma once
#include <string>

namespace engine {

// The user data dir: player data, logs and analytics files live here.
// `--data-dir DIR` (through SetOverride) wins; else $XDG_DATA_HOME/hotfuse; else
// ~/.local/share/hotfuse. The dir is created on demand.
class DataDir {
 public:
  // An empty string drops the override.
  static void SetOverride(const std::string& dir);
  // The dir, created if missing (a failure to create it is logged once per path).
  static std::string Path();
  // Path() + "/" + name.
  static std::string File(const std::string& name);
  // The dir the rules above pick for these inputs, without touching the disk.
  static std::string Resolve(const std::string& overrideDir, const char* xdgDataHome, const char* home);
};

}  // namespace engine
