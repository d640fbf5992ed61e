#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

namespace core {

// Finding scene objects by name and by dotted path ("GameMenu.CharactersCount"), and emptying an
// object of its children. Names in scenes and templates are the contract between code and data.
class SceneObjectUtils {
 public:
  // Pre-order, depth-first: the object itself when its name matches, else the first matching
  // descendant. None when nothing matches (or `object` is none).
  static engine::GameObject* FindDescendant(engine::GameObject* object, std::string_view name);
  // Each dotted part is searched anywhere below the previous match.
  static engine::GameObject* FindDescendantByPath(engine::GameObject* object, std::string_view path);
  // Over the active scene's roots in order: a root named `path`, else the path below that root.
  static engine::GameObject* FindByRootPath(std::string_view path);
  // Destroys every child, last first, at the end of the frame.
  static void Clear(engine::GameObject* object);
  // Destroys every child, last first, before returning.
  static void ClearImmediate(engine::GameObject* object);
};

}  // namespace core
