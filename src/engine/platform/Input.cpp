/*
 * Collects raw pointer, key and text events in a queue and turns them into per-frame state once
 * NewFrame runs. The Queue calls never touch what the readers see, so answers hold still between
 * two NewFrame calls. Down and up flags last one frame, while held flags and the pointer position
 * carry over. All of it lives in one static State shared by the whole program.
 */
#include "engine/platform/Input.h"

#include <array>
#include <vector>

#include "engine/object/World.h"

namespace engine {

namespace {

enum class EventKind { PointerButton, PointerMove, Key, Char };

struct RawEvent {
  EventKind kind;
  bool pressed = false;
  Vector2 position{0};
  KeyCode key = KeyCode::None;
  char32_t ch = 0;
};

constexpr size_t KEY_COUNT = size_t(KeyCode::Count);

struct State {
  std::vector<RawEvent> queue;
  bool pointerHeld = false, pointerDown = false, pointerUp = false;
  Vector2 pointerPosition{0};
  std::array<bool, KEY_COUNT> held{}, down{}, up{};
  std::u32string typed;
};

State& S() {
  static State state;
  return state;
}

// Out-of-range keys share slot 0, which QueueKey never lets an event reach, so they read as not
// pressed.
size_t KeyIndex(KeyCode key) {
  auto i = size_t(key);
  return i < KEY_COUNT ? i : 0;
}

}  // namespace

bool Input::GetPointerDown() { return S().pointerDown; }
bool Input::GetPointer() { return S().pointerHeld; }
bool Input::GetPointerUp() { return S().pointerUp; }
Vector2 Input::pointerPosition() { return S().pointerPosition; }

bool Input::GetKeyDown(KeyCode key) { return key != KeyCode::None && S().down[KeyIndex(key)]; }
bool Input::GetKey(KeyCode key) { return key != KeyCode::None && S().held[KeyIndex(key)]; }
bool Input::GetKeyUp(KeyCode key) { return key != KeyCode::None && S().up[KeyIndex(key)]; }
// The reference is to the live buffer, which the next NewFrame clears; copy it to keep the text.
const std::u32string& Input::inputString() { return S().typed; }

void Input::QueuePointerButton(bool pressed, Vector2 position) {
  S().queue.push_back({EventKind::PointerButton, pressed, position});
}
void Input::QueuePointerMove(Vector2 position) { S().queue.push_back({EventKind::PointerMove, false, position}); }
void Input::QueueKey(KeyCode key, bool pressed) {
  if (key == KeyCode::None || KeyIndex(key) == 0) return;
  S().queue.push_back({EventKind::Key, pressed, Vector2{0}, key});
}
void Input::QueueChar(char32_t codepoint) {
  // Control characters and surrogates are not text.
  if (codepoint < 0x20 || codepoint == 0x7F || (codepoint >= 0xD800 && codepoint <= 0xDFFF) || codepoint > 0x10FFFF)
    return;
  RawEvent e{EventKind::Char};
  e.ch = codepoint;
  S().queue.push_back(e);
}

// Queues releases rather than clearing flags, so readers still get their up events at the next
// NewFrame. A press still in the queue then shows as down and up in the same frame.
void Input::QueueReleaseAll() {
  State& s = S();
  bool pointer = s.pointerHeld;
  Vector2 position = s.pointerPosition;
  std::array<bool, KEY_COUNT> keys = s.held;
  // Fold in what is still queued so a press waiting in the queue is released too.
  for (const RawEvent& e : s.queue) {
    if (e.kind == EventKind::PointerButton) pointer = e.pressed;
    if (e.kind == EventKind::PointerButton || e.kind == EventKind::PointerMove) position = e.position;
    if (e.kind == EventKind::Key) keys[KeyIndex(e.key)] = e.pressed;
  }
  if (pointer) QueuePointerButton(false, position);
  for (size_t i = 1; i < KEY_COUNT; ++i)
    if (keys[i]) QueueKey(KeyCode(i), false);
}

void Input::NewFrame() {
  State& s = S();
  s.pointerDown = s.pointerUp = false;
  s.down.fill(false);
  s.up.fill(false);
  s.typed.clear();
  std::vector<RawEvent> events;
  // Takes the whole queue at once, leaving it empty for the events of the next frame.
  events.swap(s.queue);
  for (const RawEvent& e : events) {
    switch (e.kind) {
      case EventKind::PointerButton:
        s.pointerPosition = e.position;
        // Edges are set only when the held state changes, so a repeated press gives no second
        // down. Press then release in one batch sets both flags and leaves held false.
        if (e.pressed && !s.pointerHeld) s.pointerDown = true;
        if (!e.pressed && s.pointerHeld) s.pointerUp = true;
        s.pointerHeld = e.pressed;
        break;
      case EventKind::PointerMove:
        s.pointerPosition = e.position;
        break;
      case EventKind::Key: {
        size_t i = KeyIndex(e.key);
        if (e.pressed && !s.held[i]) s.down[i] = true;
        if (!e.pressed && s.held[i]) s.up[i] = true;
        s.held[i] = e.pressed;
        break;
      }
      case EventKind::Char:
        s.typed.push_back(e.ch);
        break;
    }
  }
}

int Input::AttachTo(World& world) { return world.AddSystem(FramePhase::Input, [] { Input::NewFrame(); }); }

// Unlike QueueReleaseAll, this drops held keys without any up event.
void Input::Reset() { S() = State{}; }

}  // namespace engine
