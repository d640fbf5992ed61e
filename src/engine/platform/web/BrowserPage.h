#pragma once
#include <functional>
#include <string>

namespace engine {

// The browser page the web build runs in: the canvas with its WebGL 2 context, touch, mouse and
// keys fed to Input, the canvas kept at the viewport's size times the device pixel ratio with the
// safe-area insets passed to Screen, tab visibility, and the page's services (new tabs,
// downloads, vibration, the on-screen keyboard, persistent storage).
class BrowserPage {
 public:
  // Where the page keeps player data: a folder synced to the browser's storage.
  static constexpr const char* STORAGE_DIR = "/data";

  // True when running in a browser page (not under node).
  static bool InPage();
  // Creates the WebGL 2 context on the page's canvas and starts listening; false with a log line.
  static bool Start();
  // Once per frame before the world ticks: follows resizes, rotations and safe-area changes.
  static void Poll();
  // Called at once when the tab is hidden or shown: a hidden tab gets no animation frames, so
  // the game's pause path cannot wait for the next one.
  static void SetVisibilityHandler(std::function<void(bool hidden)> handler);

  static bool OpenInNewTab(const std::string& url);
  // Hands a file of the virtual file system to the browser as a download.
  static void Download(const std::string& path);
  static void Vibrate(int milliseconds);
  static void ShowKeyboard(bool show);
  // The browser believes it has a network (always true outside a page).
  static bool Online();
  // Persists the storage folder; a refused storage is one log line and play goes on.
  static void SyncStorage();
  // Logs, once, that the browser refused persistent storage at start.
  static void ReportStorageState();
};

}  // namespace engine
