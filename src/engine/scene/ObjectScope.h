#pragma once
// The objects that dotted paths in one template or scene file start from: the template's root,
// or every root of a scene. Lookups follow the scene-object rules: "Body.Arrow" finds "Body"
// pre-order anywhere below (or at) a root, then "Arrow" anywhere below that; the first match wins.
// A root also answers to the name it had when added, so a nested template's own paths keep
// working after the node that nests it renames its root.
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {

class GameObject;

class ObjectScope {
 public:
  void Add(GameObject* root);
  // Root by whole name first, then a dotted path below each root in order; nullptr when none.
  GameObject* Find(std::string_view dottedPath) const;

  static GameObject* FindDescendant(GameObject* from, std::string_view name);
  static GameObject* FindDescendantByPath(GameObject* from, std::string_view dottedPath);

 private:
  struct Root {
    Ref<GameObject> object;
    std::string name;  // as its file named it
  };
  std::vector<Root> _roots;
};

}  // namespace engine
