#pragma once
#include <memory>
#include <string>

struct GLFWwindow;

namespace engine {

struct WindowSettings {
  int width = 720;  // portrait by default
  int height = 1280;
  std::string title = "Hot Fuse";
  bool resizable = true;
  bool visible = true;  // hidden windows still draw (tests, benchmarks)
  // Multisampling smooths edges; off by default because software GL (CI, Xvfb) pays dearly.
  int samples = 0;
};

// The desktop window with its OpenGL 3.3 core context. Feeds Input with pointer, key and text
// events and keeps Screen at the drawable size. One window at a time.
class Window {
 public:
  // Nullptr (with one log line) when there is no display or no suitable GL context.
  static std::unique_ptr<Window> Create(const WindowSettings& settings = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void PollEvents();
  bool ShouldClose() const;
  void SwapBuffers();
  // Vsync paces frames on its own; with a target frame rate we pace ourselves and turn it off.
  void SetVsync(bool on);
  bool vsync() const { return _vsync; }
  bool iconified() const { return _iconified; }
  // True once after the window was minimised or restored since the last call.
  bool TakeIconifyChange(bool& iconified);

  int framebufferWidth() const;
  int framebufferHeight() const;
  GLFWwindow* handle() const { return _window; }

 private:
  explicit Window(GLFWwindow* w) : _window(w) {}
  static void OnFramebufferSize(GLFWwindow* w, int width, int height);
  static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
  static void OnCursorPos(GLFWwindow* w, double x, double y);
  static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
  static void OnChar(GLFWwindow* w, unsigned int codepoint);
  static void OnIconify(GLFWwindow* w, int iconified);
  static void OnFocus(GLFWwindow* w, int focused);

  // Cursor position in drawable pixels, origin bottom-left.
  float ToPixelsX(double x) const;
  float ToPixelsY(double y) const;

  GLFWwindow* _window;
  bool _vsync = true;
  bool _iconified = false;
  bool _iconifyChanged = false;
};

}  // namespace engine
