/*
 * Creates the GLFW window with its GL context and turns its events into calls on Input and Screen.
 * Create stores the Window's address as GLFW's user pointer, through which the static callbacks
 * find their object. PollEvents makes GLFW deliver pending events to those callbacks. Pointer
 * positions are converted from window coordinates, origin top-left, to framebuffer pixels, origin
 * bottom-left. A minimise or restore is held in a flag until TakeIconifyChange collects it.
 */
#include "engine/platform/Window.h"

#include "engine/render/Gl.h"
#include <GLFW/glfw3.h>

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {

// Set only once glfwInit has succeeded, so a failed start is tried again by the next Create.
bool g_glfwReady = false;
bool g_quiet = false;  // a first attempt that may fail without it being an error

void OnGlfwError(int code, const char* text) {
  if (g_quiet) return;
  Log::Error("Window: GLFW error " + std::to_string(code) + ": " + (text ? text : ""));
}

// EGL first: it brings the context up noticeably faster than GLX on Mesa, which counts for the
// cold start. Where EGL is missing the platform's native API (GLX) takes over.
GLFWwindow* CreateGlWindow(const WindowSettings& settings) {
  auto create = [&] { return glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr, nullptr); };
  g_quiet = true;
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  GLFWwindow* w = create();
  // Cleared before the second attempt, so that a failure there reaches the log.
  g_quiet = false;
  if (w) return w;
  // Hints persist between calls: only the context API changes here, and the ones Create has set
  // hold for both attempts.
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
  return create();
}

// The three ranges map by offset, so KeyCode must keep its letters, digits and function keys
// consecutive and in GLFW's order: GLFW_KEY_C is two past GLFW_KEY_A and becomes KeyCode::A plus
// 2. Keys not listed give None.
KeyCode MapKey(int key) {
  if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return KeyCode(int(KeyCode::A) + (key - GLFW_KEY_A));
  if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) return KeyCode(int(KeyCode::Alpha0) + (key - GLFW_KEY_0));
  if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12) return KeyCode(int(KeyCode::F1) + (key - GLFW_KEY_F1));
  switch (key) {
    case GLFW_KEY_SPACE: return KeyCode::Space;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER: return KeyCode::Enter;
    case GLFW_KEY_ESCAPE: return KeyCode::Escape;
    case GLFW_KEY_BACKSPACE: return KeyCode::Backspace;
    case GLFW_KEY_TAB: return KeyCode::Tab;
    case GLFW_KEY_DELETE: return KeyCode::Delete;
    case GLFW_KEY_LEFT: return KeyCode::Left;
    case GLFW_KEY_RIGHT: return KeyCode::Right;
    case GLFW_KEY_UP: return KeyCode::Up;
    case GLFW_KEY_DOWN: return KeyCode::Down;
    case GLFW_KEY_HOME: return KeyCode::Home;
    case GLFW_KEY_END: return KeyCode::End;
    case GLFW_KEY_PAGE_UP: return KeyCode::PageUp;
    case GLFW_KEY_PAGE_DOWN: return KeyCode::PageDown;
    case GLFW_KEY_LEFT_SHIFT: return KeyCode::LeftShift;
    case GLFW_KEY_RIGHT_SHIFT: return KeyCode::RightShift;
    case GLFW_KEY_LEFT_CONTROL: return KeyCode::LeftControl;
    case GLFW_KEY_RIGHT_CONTROL: return KeyCode::RightControl;
    case GLFW_KEY_LEFT_ALT: return KeyCode::LeftAlt;
    case GLFW_KEY_RIGHT_ALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

Window* Self(GLFWwindow* w) { return static_cast<Window*>(glfwGetWindowUserPointer(w)); }

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowSettings& settings) {
  if (!g_glfwReady) {
    // Installed before glfwInit, which GLFW allows, so that errors during initialisation are
    // logged too.
    glfwSetErrorCallback(OnGlfwError);
    if (!glfwInit()) {
      Log::Error("Window: no display to open a window on");
      return nullptr;
    }
    g_glfwReady = true;
  }
  // Hints are global to GLFW; without the reset, those of an earlier window would carry over into
  // this one.
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  glfwWindowHint(GLFW_RESIZABLE, settings.resizable ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_VISIBLE, settings.visible ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  // A negative count is treated as no multisampling.
  glfwWindowHint(GLFW_SAMPLES, std::max(settings.samples, 0));
  GLFWwindow* w = CreateGlWindow(settings);
  if (!w) {
    Log::Error("Window: could not create a window with an OpenGL 3.3 core context");
    return nullptr;
  }
  // The context must be current before SetVsync and glGetString, which act on the calling thread's
  // current context.
  glfwMakeContextCurrent(w);
  std::unique_ptr<Window> window(new Window(w));
  // The object lives on the heap, so this address stays valid when the unique_ptr is moved to the
  // caller. It is set before the callbacks are registered, because Self depends on it.
  glfwSetWindowUserPointer(w, window.get());
  glfwSetFramebufferSizeCallback(w, OnFramebufferSize);
  glfwSetMouseButtonCallback(w, OnMouseButton);
  glfwSetCursorPosCallback(w, OnCursorPos);
  glfwSetKeyCallback(w, OnKey);
  glfwSetCharCallback(w, OnChar);
  glfwSetWindowIconifyCallback(w, OnIconify);
  glfwSetWindowFocusCallback(w, OnFocus);
  window->SetVsync(true);
  // The size callback reports only later changes, so Screen gets its first size here.
  Screen::SetSize(window->framebufferWidth(), window->framebufferHeight());
  Log::Info(std::string("Window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return window;
}

Window::~Window() {
  glfwDestroyWindow(_window);
  // GLFW stays initialised: a later window (tests, benchmarks) reuses it.
}

void Window::PollEvents() { glfwPollEvents(); }
bool Window::ShouldClose() const { return glfwWindowShouldClose(_window); }
void Window::SwapBuffers() { glfwSwapBuffers(_window); }

void Window::SetVsync(bool on) {
  _vsync = on;
  glfwSwapInterval(on ? 1 : 0);
}

// The state is written to the argument even when the result is false. A minimise and a restore
// between two calls merge into one true result with iconified false.
bool Window::TakeIconifyChange(bool& iconified) {
  iconified = _iconified;
  bool changed = _iconifyChanged;
  _iconifyChanged = false;
  return changed;
}

int Window::framebufferWidth() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(_window, &w, &h);
  return w;
}

int Window::framebufferHeight() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(_window, &w, &h);
  return h;
}

float Window::ToPixelsX(double x) const {
  int ww = 0, wh = 0;
  glfwGetWindowSize(_window, &ww, &wh);
  // With a 720-wide window and a 1440-wide framebuffer, x = 100 becomes 200. A zero-width window
  // would divide by zero, so x then passes through unscaled.
  return ww > 0 ? float(x * framebufferWidth() / ww) : float(x);
}

float Window::ToPixelsY(double y) const {
  int ww = 0, wh = 0;
  glfwGetWindowSize(_window, &ww, &wh);
  const int fh = framebufferHeight();
  const double scale = wh > 0 ? double(fh) / wh : 1.0;
  // Flips the axis after scaling: with a 1280-high window and a 2560-high framebuffer, y = 100 is
  // 200 pixels from the top and becomes 2360.
  return float(fh - y * scale);
}

void Window::OnFramebufferSize(GLFWwindow*, int width, int height) { Screen::SetSize(width, height); }

void Window::OnMouseButton(GLFWwindow* w, int button, int action, int) {
  if (button != GLFW_MOUSE_BUTTON_LEFT || action == GLFW_REPEAT) return;
  // The button event carries no position, so the cursor is read here.
  double x = 0, y = 0;
  glfwGetCursorPos(w, &x, &y);
  Window* self = Self(w);
  Input::QueuePointerButton(action == GLFW_PRESS, {self->ToPixelsX(x), self->ToPixelsY(y)});
}

void Window::OnCursorPos(GLFWwindow* w, double x, double y) {
  Window* self = Self(w);
  Input::QueuePointerMove({self->ToPixelsX(x), self->ToPixelsY(y)});
}

void Window::OnKey(GLFWwindow*, int key, int, int action, int) {
  // Dropping repeats means that a held key queues a single press; repeated text still arrives
  // through OnChar.
  if (action == GLFW_REPEAT) return;
  Input::QueueKey(MapKey(key), action == GLFW_PRESS);
}

void Window::OnChar(GLFWwindow*, unsigned int codepoint) { Input::QueueChar(char32_t(codepoint)); }

void Window::OnIconify(GLFWwindow* w, int iconified) {
  Window* self = Self(w);
  self->_iconified = iconified != 0;
  self->_iconifyChanged = true;
}

void Window::OnFocus(GLFWwindow*, int focused) {
  // Keys and buttons held while focus leaves never report their release; release them now.
  if (!focused) Input::QueueReleaseAll();
}

}  // namespace engine
