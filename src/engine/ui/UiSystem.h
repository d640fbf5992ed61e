#pragma once
#include <memory>

#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFrame.h"

namespace engine {
class UiDrawList;
class World;
}  // namespace engine

namespace engine::ui {

// The UI of one world: every frame, right after the input is read, it lays the canvases out and
// sends the pointer and keyboard events; the renderer's UI pass asks it for the frame's geometry.
// Made by the world's first canvas and kept as long as the world.
class UiSystem {
 public:
  // The current world's, made on first use; none without a current world.
  static UiSystem* Current();
  // The same without making one.
  static UiSystem* Find();

  EventSystem& events() { return _events; }
  const UiFrame& frame() const { return _frame; }

  // Layout and events (the input phase).
  void ProcessInput();
  // The UI geometry of this frame on a width x height screen, in drawing order.
  void BuildDrawList(int width, int height, UiDrawList& out);

 private:
  UiFrame _frame;
  EventSystem _events;
};

}  // namespace engine::ui
