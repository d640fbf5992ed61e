#pragma once
#include <string>

#include "engine/math/Math.h"
#include "engine/platform/KeyCode.h"

namespace engine {

class World;

// Per-frame input state. Platform callbacks (or tests, or an autopilot) queue raw events at any
// time; NewFrame() folds them into this frame's state in FramePhase::Input, so every reader in
// one frame sees the same answers.
//
// One primary pointer: the left mouse button or the first touch. A press and a release that land
// in the same frame both show (down and up in that frame), so a quick tap is never lost.
// Positions are in drawable pixels with the origin at the bottom-left, like Screen.
class Input {
 public:
  // ---- readers (this frame)
  static bool GetPointerDown();  // pressed during this frame
  static bool GetPointer();      // held at the end of this frame's events
  static bool GetPointerUp();    // released during this frame
  static Vector2 pointerPosition();

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Characters typed this frame, in order (for text fields).
  static const std::u32string& inputString();

  // ---- event feed
  static void QueuePointerButton(bool pressed, Vector2 position);
  static void QueuePointerMove(Vector2 position);
  static void QueueKey(KeyCode key, bool pressed);
  static void QueueChar(char32_t codepoint);
  // Releases the pointer and every held key (focus loss).
  static void QueueReleaseAll();

  // Applies the queued events; call once per frame.
  static void NewFrame();
  // Plugs NewFrame into the world's input phase; returns the system id.
  static int AttachTo(World& world);
  // Forgets all state and queued events (tests, focus loss).
  static void Reset();
};

}  // namespace engine
