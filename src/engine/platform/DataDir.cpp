#include "engine/platform/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {

namespace {
constexpr const char* APP_DIR_NAME = "hotfuse";

struct DataDirState {
  std::mutex mutex;
  std::string overrideDir;
  std::string lastFailed;  // keeps a broken dir from logging every call
};
DataDirState& State() {
  static DataDirState s;
  return s;
}

const char* HomeFromPasswd() {
  const passwd* pw = getpwuid(getuid());
  return pw ? pw->pw_dir : nullptr;
}
}  // namespace

void DataDir::SetOverride(const std::string& dir) {
  std::lock_guard lock(State().mutex);
  State().overrideDir = dir;
}

std::string DataDir::Resolve(const std::string& overrideDir, const char* xdgDataHome, const char* home) {
  if (!overrideDir.empty()) return overrideDir;
  // Relative values of XDG_DATA_HOME are invalid by the XDG rules and are ignored.
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/" + APP_DIR_NAME;
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/" + APP_DIR_NAME;
  // No home at all (a stripped service environment): the working dir keeps the game running.
  return std::string(".") + "/" + APP_DIR_NAME;
}

std::string DataDir::Path() {
  auto& s = State();
  std::string dir;
  {
    std::lock_guard lock(s.mutex);
    const char* home = std::getenv("HOME");
    if (!home || home[0] == '\0') home = HomeFromPasswd();
    dir = Resolve(s.overrideDir, std::getenv("XDG_DATA_HOME"), home);
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::lock_guard lock(s.mutex);
    if (s.lastFailed != dir) {
      s.lastFailed = dir;
      Log::Error("DataDir: cannot create " + dir + ": " + ec.message());
    }
  }
  return dir;
}

std::string DataDir::File(const std::string& name) { return Path() + "/" + name; }

}  // namespace engine
