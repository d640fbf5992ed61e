#pragma once
#include <cstdint>
#include <memory>
#include <vector>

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

  // Layout and events (the input phase). Skipped in a world that draws nothing while the pointer
  // and keyboard are idle: no one sees the layout and no event can come of it.
  void ProcessInput();
  // The UI geometry of this frame on a width x height screen, in drawing order. `out` is left as
  // it is when it holds what this system built last and neither the layout nor any graphic has
  // changed since (a cleared list is always filled).
  void BuildDrawList(int width, int height, UiDrawList& out);

  // Frames whose geometry was built afresh (and not kept from the frame before).
  std::uint64_t geometryBuilds() const { return _geometryBuilds; }

 private:
  bool InputIdleWithoutDrawing() const;
  bool GeometryUnchanged(const UiDrawList& out, std::uint32_t atlasGeneration) const;

  UiFrame _frame;
  EventSystem _events;
  // What the last built geometry was made from.
  std::vector<UiElement> _drawn;
  std::uint64_t _drawnStamp = 0;
  std::uint32_t _drawnAtlas = 0;
  std::uint64_t _geometryBuilds = 0;
};

}  // namespace engine::ui
