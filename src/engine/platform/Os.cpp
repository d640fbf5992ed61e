/*
 * Keeps the package identifier and the URL handler's name in function-local statics and opens
 * URLs. In a browser build OpenUrl passes the URL to the page; elsewhere it spawns the handler as
 * a child process and leaves a detached thread to wait for it. There, a true result means that the
 * handler started, not that it opened the URL.
 */
#include "engine/platform/Os.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserPage.h"
#endif

extern char** environ;

namespace engine {

namespace {

std::string& Identifier() {
  static std::string value = Os::DEFAULT_PACKAGE_IDENTIFIER;
  return value;
}

std::string& UrlCommand() {
  static std::string value = Os::DEFAULT_URL_COMMAND;
  return value;
}

}  // namespace

const std::string& Os::PackageIdentifier() { return Identifier(); }

void Os::SetPackageIdentifier(const std::string& identifier) { Identifier() = identifier; }

void Os::SetUrlCommand(const std::string& program) { UrlCommand() = program; }

bool Os::OpenUrl(const std::string& url) {
#ifdef __EMSCRIPTEN__
  return BrowserPage::OpenInNewTab(url);
#else
  std::string program = UrlCommand();
  // argv needs writable char pointers, so both strings are copied into locals that outlive the
  // spawn call.
  std::string argument = url;
  std::vector<char*> argv = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  // posix_spawnp returns its error number instead of setting errno.
  if (error != 0) {
    Log::Warning("Os: cannot start " + program + " to open a URL: " + std::strerror(error));
    return false;
  }
  // Reaped aside, so a handler that lingers neither blocks the frame nor stays a zombie.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
#endif
}

}  // namespace engine
