/*
 * Finds objects by dotted path below an ordered list of roots. Find tries the roots in the order
 * Add received them and leaves the walk below each one to the static functions, which keep no
 * state of their own.
 */
#include "engine/scene/ObjectScope.h"

#include "engine/object/GameObject.h"

namespace engine {

void ObjectScope::Add(GameObject* root) {
  if (root) _roots.push_back(Root{Ref<GameObject>(root), root->name()});
}

GameObject* ObjectScope::Find(std::string_view dottedPath) const {
  for (const Root& r : _roots) {
    GameObject* root = r.object.Get();
    // A root whose Ref no longer yields an object is passed over.
    if (!root) continue;
    if (dottedPath == r.name || dottedPath == root->name()) return root;
    std::string_view below = dottedPath;
    // For root "Body", "Body.Arrow" becomes "Arrow", while "BodyArmor.Arrow" stays whole because
    // no dot follows the name.
    if (below.size() > r.name.size() && below.starts_with(r.name) && below[r.name.size()] == '.')
      below.remove_prefix(r.name.size() + 1);
    if (GameObject* found = FindDescendantByPath(root, below)) return found;
  }
  return nullptr;
}

GameObject* ObjectScope::FindDescendant(GameObject* from, std::string_view name) {
  if (from->name() == name) return from;
  const Transform& t = from->transform();
  for (size_t i = 0; i < t.childCount(); ++i)
    if (GameObject* found = FindDescendant(t.GetChild(i)->gameObject(), name)) return found;
  return nullptr;
}

GameObject* ObjectScope::FindDescendantByPath(GameObject* from, std::string_view dottedPath) {
  while (from) {
    const size_t dot = dottedPath.find('.');
    if (dot == std::string_view::npos) return FindDescendant(from, dottedPath);
    // There is no way back: if the first "Body" has no "Arrow" below it, a second "Body" under
    // this root is not tried.
    from = FindDescendant(from, dottedPath.substr(0, dot));
    dottedPath.remove_prefix(dot + 1);
  }
  return nullptr;
}

}  // namespace engine
