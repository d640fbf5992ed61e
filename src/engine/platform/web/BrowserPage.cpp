/*
 * Connects the engine to the web page it runs in: DOM events become Input queue entries, and the
 * canvas size and insets become Screen values. One PageState, reached through State(), is shared
 * by the event callbacks and the BrowserPage methods. Start creates the context, runs Poll once so
 * that size and ratio are known, and then registers the callbacks; later Poll calls act when a
 * measurement has changed. The EM_JS functions hold the JavaScript side, and text typed into the
 * hidden input comes back through the exported hf_page_char.
 */
#include "engine/platform/web/BrowserPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Input.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Gl.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

constexpr const char* CANVAS = "#canvas";

// Lives across callbacks and frames. A ratio of 0 and insets of -1 cannot match a real
// measurement, so the first Poll applies whatever it reads.
struct PageState {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  // -1 means no finger is down, because 0 is a valid touch identifier.
  long finger = -1;  // the touch that drives the pointer; other fingers are ignored
  double cssWidth = 0, cssHeight = 0, ratio = 0;
  float insets[4] = {-1, -1, -1, -1};
  bool hidden = false;
  std::function<void(bool)> onVisibility;
};

PageState& State() {
  static PageState s;
  return s;
}

// clang-format off
EM_JS(int, hf_in_page, (), { return typeof window !== "undefined" && typeof document !== "undefined" ? 1 : 0; });

// Safe-area insets in CSS pixels (top, right, bottom, left), read from a probe styled with env().
EM_JS(void, hf_read_insets, (float* out), {
  var probe = document.getElementById("hf-safe-area");
  if (!probe) {
    // Script cannot read env() values directly, so they are resolved as the padding of this
    // element, which is made on the first call and reused.
    probe = document.createElement("div");
    probe.id = "hf-safe-area";
    probe.style.cssText = "position:fixed;visibility:hidden;pointer-events:none;" +
      "padding-top:env(safe-area-inset-top);padding-right:env(safe-area-inset-right);" +
      "padding-bottom:env(safe-area-inset-bottom);padding-left:env(safe-area-inset-left)";
    document.body.appendChild(probe);
  }
  var cs = getComputedStyle(probe);
  var v = [cs.paddingTop, cs.paddingRight, cs.paddingBottom, cs.paddingLeft];
  for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = parseFloat(v[i]) || 0;
});

// "noopener" would make window.open return null even when the tab opens, so the opener link is
// cut by hand instead; null is then a tab the browser blocked.
EM_JS(int, hf_open_tab, (const char* url), {
  var w = window.open(UTF8ToString(url), "_blank");
  if (!w) return 0;
  try { w.opener = null; } catch (e) {}
  return 1;
});

// Copies the file into a Blob and clicks a temporary link to it. The saved name is the part after
// the last slash: "/data/a.gif" gives "a.gif", and a path without a slash is used whole (-1 + 1 =
// 0). The object URL is kept for ten seconds because revoking it at once could cut off a download
// that has not started.
EM_JS(void, hf_download, (const char* path), {
  var p = UTF8ToString(path);
  var data = FS.readFile(p);
  var blob = new Blob([data], {type: p.endsWith(".gif") ? "image/gif" : "application/octet-stream"});
  var a = document.createElement("a");
  a.href = URL.createObjectURL(blob);
  a.download = p.substring(p.lastIndexOf("/") + 1);
  document.body.appendChild(a);
  a.click();
  setTimeout(function() { URL.revokeObjectURL(a.href); a.remove(); }, 10000);
});

EM_JS(void, hf_vibrate, (int ms), {
  if (navigator.vibrate) { try { navigator.vibrate(ms); } catch (e) {} }
});

// A text input kept out of sight over the canvas: focusing it brings up the phone"s keyboard,
// and what is typed into it is handed to the game character by character.
EM_JS(void, hf_keyboard, (int show), {
  var input = document.getElementById("hf-text");
  if (!input) {
    input = document.createElement("input");
    input.id = "hf-text";
    input.type = "text";
    input.autocomplete = "off";
    input.autocapitalize = "off";
    input.spellcheck = false;
    // Transparent rather than display:none, since an element that is not rendered cannot take
    // focus. Mobile Safari zooms in on focused inputs with text smaller than 16px.
    input.style.cssText = "position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;border:0;padding:0;" +
      "font-size:16px";
    // The field is emptied on each event, so its value holds just the new text. for...of walks
    // code points, so an emoji stored as two UTF-16 units arrives as one character.
    input.addEventListener("input", function() {
      var text = input.value;
      input.value = "";
      for (var ch of text) Module._hf_page_char(ch.codePointAt(0));
    });
    document.body.appendChild(input);
  }
  if (show) { input.value = ""; input.focus({preventScroll: true}); } else { input.blur(); }
});

EM_JS(int, hf_text_input_focused, (), {
  return document.activeElement && document.activeElement.id === "hf-text" ? 1 : 0;
});

EM_JS(int, hf_online, (), { return typeof navigator === "undefined" || navigator.onLine !== false ? 1 : 0; });

EM_JS(void, hf_sync_storage, (), {
  if (!Module.hfSyncStorage) return;
  Module.hfSyncStorage();
});

// Returns null when there is nothing to report. Otherwise it clears the stored reason, so the next
// call finds none, and hands over a malloc'd UTF-8 copy that the caller must free. The extra byte
// is for the terminator, which lengthBytesUTF8 does not count.
EM_JS(char*, hf_storage_refusal, (), {
  var reason = Module.hfStorageRefused;
  if (!reason) return 0;
  Module.hfStorageRefused = "";
  var len = lengthBytesUTF8(reason) + 1;
  var p = _malloc(len);
  stringToUTF8(reason, p, len);
  return p;
});
// clang-format on

Vector2 ToPixels(double cssX, double cssY) {
  // CSS coordinates run down from the top, Screen pixels up from the bottom. With ratio 2 and a
  // Screen height of 1200, CSS (100, 50) becomes (200, 1100). Ratio and height both come from the
  // last Poll.
  const PageState& s = State();
  const double ratio = s.ratio > 0 ? s.ratio : 1.0;
  return {float(cssX * ratio), float(Screen::height() - cssY * ratio)};
}

// Translates a DOM key code, which names the physical key whatever the keyboard layout. The
// arithmetic relies on KeyCode keeping letters, digits and function keys in consecutive runs:
// "KeyC" is A + 2, "Digit7" is Alpha0 + 7.
KeyCode MapKey(const char* code) {
  const std::string c = code;
  if (c.size() == 4 && c.rfind("Key", 0) == 0 && c[3] >= 'A' && c[3] <= 'Z') return KeyCode(int(KeyCode::A) + (c[3] - 'A'));
  if (c.size() == 6 && c.rfind("Digit", 0) == 0) return KeyCode(int(KeyCode::Alpha0) + (c[5] - '0'));
  if (c.size() >= 2 && c[0] == 'F' && c.size() <= 3) {
    // "F12" parses to 12 and gives F1 + 11; "F13" is out of range and ends up as None.
    const int n = std::atoi(c.c_str() + 1);
    if (n >= 1 && n <= 12) return KeyCode(int(KeyCode::F1) + n - 1);
  }
  static const struct {
    const char* name;
    KeyCode key;
  } named[] = {{"Space", KeyCode::Space},           {"Enter", KeyCode::Enter},
               {"NumpadEnter", KeyCode::Enter},     {"Escape", KeyCode::Escape},
               {"Backspace", KeyCode::Backspace},   {"Tab", KeyCode::Tab},
               {"Delete", KeyCode::Delete},         {"ArrowLeft", KeyCode::Left},
               {"ArrowRight", KeyCode::Right},      {"ArrowUp", KeyCode::Up},
               {"ArrowDown", KeyCode::Down},        {"Home", KeyCode::Home},
               {"End", KeyCode::End},               {"PageUp", KeyCode::PageUp},
               {"PageDown", KeyCode::PageDown},     {"ShiftLeft", KeyCode::LeftShift},
               {"ShiftRight", KeyCode::RightShift}, {"ControlLeft", KeyCode::LeftControl},
               {"ControlRight", KeyCode::RightControl}, {"AltLeft", KeyCode::LeftAlt},
               {"AltRight", KeyCode::RightAlt}};
  for (const auto& n : named)
    if (c == n.name) return n.key;
  return KeyCode::None;
}

// Phone keyboards often report "Unidentified" codes; the key name still says Backspace/Enter.
KeyCode MapKeyEvent(const EmscriptenKeyboardEvent* e) {
  KeyCode key = MapKey(e->code);
  if (key != KeyCode::None) return key;
  if (std::strcmp(e->key, "Backspace") == 0) return KeyCode::Backspace;
  if (std::strcmp(e->key, "Enter") == 0) return KeyCode::Enter;
  return KeyCode::None;
}

// Feeds two separate queues: key presses and releases by physical key, and typed characters by
// what the layout produced. Returning true makes Emscripten call preventDefault.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  const KeyCode key = MapKeyEvent(e);
  // Auto-repeat must not look like fresh presses, so repeated keydowns are left out here; their
  // characters are still queued below, so a held letter keeps typing.
  if (!e->repeat || !down) Input::QueueKey(key, down);
  // Typed characters: the hidden text input reports its own; elsewhere the key event carries them.
  if (down && !hf_text_input_focused() && !e->ctrlKey && !e->metaKey && !e->altKey) {
    // For a printable key, e->key is the character itself; for others it is a name such as
    // "Shift", which decodes to several characters and fails the length test.
    const std::u32string typed = Utf8::Decode(e->key);
    if (typed.size() == 1 && typed[0] >= 0x20) Input::QueueChar(typed[0]);
  }
  // Keys the game uses stay with the game; the rest keep their browser meaning.
  return key == KeyCode::Backspace || key == KeyCode::Tab || key == KeyCode::F3 || key == KeyCode::Space;
}

// Turns the touch list into a single pointer. The finger that starts while none is tracked owns
// the pointer until it lifts or is cancelled.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
  PageState& s = State();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also carries fingers that did not cause this event; without this test a resting
    // finger could be taken for one that just landed or lifted.
    if (!t.isChanged) continue;
    const Vector2 at = ToPixels(double(t.targetX), double(t.targetY));
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (s.finger >= 0) continue;  // a second finger changes nothing
      s.finger = t.identifier;
      Input::QueuePointerButton(true, at);
    } else if (t.identifier == s.finger) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        Input::QueuePointerMove(at);
      } else {
        // Touchend and touchcancel both land here, so a gesture the system takes over still
        // releases the button and frees the pointer for the next finger.
        Input::QueuePointerButton(false, at);
        s.finger = -1;
      }
    }
  }
  return EM_TRUE;  // no emulated mouse events, no page scroll or zoom
}

// Presses and releases count for the left button (0) alone; moves pass whatever the button field
// says.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  const Vector2 at = ToPixels(double(e->targetX), double(e->targetY));
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
    Input::QueuePointerMove(at);
  else
    Input::QueuePointerButton(type == EMSCRIPTEN_EVENT_MOUSEDOWN, at);
  return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  PageState& s = State();
  const bool hidden = e->hidden != 0;
  // A hidden page may not receive the key or button release, which would leave the input held when
  // the player returns.
  if (hidden) Input::QueueReleaseAll();
  if (hidden != s.hidden) {
    // Stored before the handler runs, and compared above, so the handler hears of changes and not
    // of repeated events with the same state.
    s.hidden = hidden;
    if (s.onVisibility) s.onVisibility(hidden);
  }
  return EM_FALSE;
}

// Keys let go while another window has focus send no keyup here, so everything held is released
// now.
EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
  Input::QueueReleaseAll();
  return EM_FALSE;
}

}  // namespace

// Called from the hidden input's script as Module._hf_page_char; C linkage and KEEPALIVE keep that
// name exported. Control characters below 0x20 are dropped, as in OnKey.
extern "C" EMSCRIPTEN_KEEPALIVE void hf_page_char(int codepoint) {
  if (codepoint >= 0x20) Input::QueueChar(char32_t(codepoint));
}

bool BrowserPage::InPage() { return hf_in_page() != 0; }

bool BrowserPage::Start() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;  // software WebGL pays dearly, as on the desktop
  attributes.alpha = EM_FALSE;
  PageState& s = State();
  s.context = emscripten_webgl_create_context(CANVAS, &attributes);
  // Emscripten reports failure as zero or a negative code. No listener has been registered at this
  // point.
  if (s.context <= 0) {
    Log::Error("Page: this browser has no WebGL 2");
    return false;
  }
  emscripten_webgl_make_context_current(s.context);
  // Must come before the callbacks are registered: ToPixels needs the ratio and Screen height that
  // this sets.
  Poll();
  emscripten_set_touchstart_callback(CANVAS, nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchmove_callback(CANVAS, nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchend_callback(CANVAS, nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchcancel_callback(CANVAS, nullptr, EM_FALSE, OnTouch);
  emscripten_set_mousedown_callback(CANVAS, nullptr, EM_FALSE, OnMouse);
  // Release and move are watched on the whole document, so a drag that leaves the canvas is still
  // followed and ended.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnBlur);
  Log::Info(std::string("Page: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

// Measures the canvas, ratio and insets, and returns early if all match the last call. Input
// positions and Screen therefore follow the same measurement.
void BrowserPage::Poll() {
  PageState& s = State();
  double width = 0, height = 0;
  emscripten_get_element_css_size(CANVAS, &width, &height);
  const double ratio = emscripten_get_device_pixel_ratio();
  float insets[4];
  hf_read_insets(insets);
  const bool sized = width != s.cssWidth || height != s.cssHeight || ratio != s.ratio;
  const bool inset = std::memcmp(insets, s.insets, sizeof insets) != 0;
  // Assigning a canvas size clears its drawing buffer even when the size is the same, so an
  // unchanged page must stop here.
  if (!sized && !inset) return;
  s.cssWidth = width, s.cssHeight = height, s.ratio = ratio;
  std::memcpy(s.insets, insets, sizeof insets);
  // CSS sizes and ratios can be fractional: 412 x 2.625 = 1081.5 rounds to 1082. A collapsed
  // canvas still gets one pixel, which keeps the size above zero.
  const int pw = std::max(1, int(std::lround(width * ratio)));
  const int ph = std::max(1, int(std::lround(height * ratio)));
  emscripten_set_canvas_element_size(CANVAS, pw, ph);
  Screen::SetSize(pw, ph);
  const float top = float(insets[0] * ratio), right = float(insets[1] * ratio);
  const float bottom = float(insets[2] * ratio), left = float(insets[3] * ratio);
  // The rectangle starts at the bottom-left. At ratio 3, a page 844 high with insets of 47 at the
  // top and 34 at the bottom gives ph 2532, a start of 102 and a height of 2532 - 141 - 102 =
  // 2289.
  if (top + right + bottom + left > 0)
    Screen::SetSafeArea(Rect(left, bottom, float(pw) - left - right, float(ph) - top - bottom));
  else
    Screen::ClearSafeArea();
}

// Replaces any earlier handler; an empty one turns notification off. The current state is not
// reported on registration, just later changes.
void BrowserPage::SetVisibilityHandler(std::function<void(bool hidden)> handler) {
  State().onVisibility = std::move(handler);
}

bool BrowserPage::OpenInNewTab(const std::string& url) {
  // The script behind this uses window, which does not exist outside a page; the calls below are
  // guarded for the same reason.
  if (!InPage()) return false;
  if (hf_open_tab(url.c_str())) return true;
  Log::Warning("Page: the browser blocked a new tab for " + url);
  return false;
}

void BrowserPage::Download(const std::string& path) {
  if (InPage()) hf_download(path.c_str());
}

void BrowserPage::Vibrate(int milliseconds) {
  if (InPage()) hf_vibrate(milliseconds);
}

void BrowserPage::ShowKeyboard(bool show) {
  if (InPage()) hf_keyboard(show ? 1 : 0);
}

// Needs no InPage test, because the script checks for navigator itself.
bool BrowserPage::Online() { return hf_online() != 0; }

void BrowserPage::SyncStorage() { hf_sync_storage(); }

void BrowserPage::ReportStorageState() {
  if (char* reason = hf_storage_refusal()) {
    Log::Warning(std::string("Storage: the browser refused its storage (") + reason +
                 "); progress lasts until the page closes");
    // The text was allocated by _malloc on the JavaScript side and is owned here.
    std::free(reason);
  }
}

}  // namespace engine
