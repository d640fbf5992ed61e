#pragma once

namespace engine {
class MeshRenderer;
}

namespace game {

// Whether effects tied to a renderer would be seen: only while the world draws and the
// renderer's object lies inside the main camera's view.
class VisibilityUtils {
 public:
  static bool IsVisible(const engine::MeshRenderer* renderer);
};

}  // namespace game
