#pragma once

namespace engine {

// The on-screen keyboard of touch devices. A text field asks for it while it is being edited;
// the platform shows it where there is one (the browser page) and typed text arrives through
// Input as on the desktop. Without a touch keyboard the requests are only remembered.
class TouchKeyboard {
 public:
  static void Open();
  static void Close();
  static bool IsOpen() { return _open; }

 private:
  static inline bool _open = false;
};

}  // namespace engine
