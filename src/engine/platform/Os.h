#pragma once
#include <string>

namespace engine {

// Operating-system services: the application's package identifier and the system's URL handler.
class Os {
 public:
  static constexpr const char* DEFAULT_PACKAGE_IDENTIFIER = "com.hotfuse.game";
  static constexpr const char* DEFAULT_URL_COMMAND = "xdg-open";

  static const std::string& PackageIdentifier();
  static void SetPackageIdentifier(const std::string& identifier);

  // Hands `url` to the URL handler as one argument of its own (never through a shell), without
  // waiting for it. False, with a log line, when the handler cannot be started.
  static bool OpenUrl(const std::string& url);
  // The handler program, looked up on PATH; tests point it at a recorder.
  static void SetUrlCommand(const std::string& program);
};

}  // namespace engine
