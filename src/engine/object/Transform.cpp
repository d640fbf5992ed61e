/*
 * Keeps each node's position, rotation and scale relative to its parent and works out world values
 * on demand by climbing the parent chain. World setters convert into the parent's space before
 * storing. The same nodes own their children, so reordering and reparenting move owning pointers
 * between lists. Watchers hear of changes through a walk down that follows only flagged branches.
 */
#include "engine/object/Transform.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform::~Transform() {
  while (!_children.empty()) _children.pop_back();
}

Matrix4 Transform::localMatrix() const {
  // Points are scaled first, then rotated, then moved, since the rightmost factor applies first.
  Matrix4 m = glm::translate(Matrix4(1.f), _localPosition) * glm::mat4_cast(_localRotation);
  return glm::scale(m, _localScale);
}

Matrix4 Transform::localToWorldMatrix() const {
  return _parent ? _parent->localToWorldMatrix() * localMatrix() : localMatrix();
}

Vector3 Transform::position() const {
  if (!_parent) return _localPosition;
  return Vector3(_parent->localToWorldMatrix() * Vector4(_localPosition, 1.f));
}

void Transform::SetPosition(const Vector3& world) {
  _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
  Touch();
}

Quaternion Transform::rotation() const {
  return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
  SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * world : world);
}

void Transform::SetWatcher(TransformWatcher* watcher) {
  _watcher = watcher;
  if (watcher) MarkWatchBelow();
}

// Flags stay set when a watcher leaves: a spare walk down is cheap, a missed change is not.
void Transform::MarkWatchBelow() {
  // Stopping at the first flagged node is enough because a flagged node's ancestors are flagged
  // too. SetParent keeps that rule when it moves a flagged subtree.
  for (Transform* t = this; t && !t->_watchBelow; t = t->_parent) t->_watchBelow = true;
}

void Transform::TellWatchers() {
  if (_watcher) _watcher->Changed();
  for (auto& child : _children)
    if (child->_transform._watchBelow) child->_transform.TellWatchers();
}

std::uint64_t Transform::WorldStamp() const {
  std::uint64_t stamp = _stamp;
  // Takes the highest stamp on the way to the root, because a change to any ancestor also moves
  // this transform in the world.
  for (const Transform* t = _parent; t; t = t->_parent) stamp = std::max(stamp, t->_stamp);
  return stamp;
}

Vector3 Transform::lossyScale() const {
  // Multiplies axis by axis without regard to rotation: (2, 1, 1) above (3, 1, 1) gives (6, 1, 1).
  return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return Vector3(localToWorldMatrix() * Vector4(p, 1.f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1.f));
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  // With w = 0 the translation drops out, while rotation and scale still apply.
  return Vector3(localToWorldMatrix() * Vector4(v, 0.f));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& up) {
  Vector3 dir = worldTarget - position();
  // A target practically at this position gives no direction, so the rotation stays as it is.
  if (glm::length(dir) > 1e-6f) SetRotation(math::LookRotation(dir, up));
}

void Transform::Rotate(const Vector3& euler, Space space) {
  if (space == Space::Self)
    SetLocalRotation(_localRotation * math::Euler(euler));
  else
    SetRotation(math::Euler(euler) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = math::AngleAxis(degrees, axis);
  // Swings the offset from the pivot: 180 degrees about the y axis through (2, 0, 0) takes (3, 0,
  // 0) to (1, 0, 0).
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::Translate(const Vector3& delta, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

Transform* Transform::GetChild(size_t index) const {
  return index < _children.size() ? &_children[index]->transform() : nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
  // Starts at the transform itself, so it counts as its own child; SetParent relies on this to
  // refuse an object as its own parent.
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &other) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  // Descends one name per step: "a/b" looks for a child a, then b below it. An empty path returns
  // this transform.
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    const Transform* next = nullptr;
    for (auto& c : t->_children)
      if (c->name() == head) {
        next = &c->transform();
        // The first child of that name wins. If the rest of the path fails below it, a later
        // sibling with the same name is not tried.
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

std::vector<std::unique_ptr<GameObject>>& Transform::Siblings() {
  if (_parent) return _parent->_children;
  return root()->gameObject()->_scene->_roots;
}

int Transform::GetSiblingIndex() const {
  auto& list = const_cast<Transform*>(this)->Siblings();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == _gameObject) return int(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  auto& list = Siblings();
  int from = GetSiblingIndex();
  if (from < 0) return;
  // The index counts positions in the finished list: moving A in A, B, C, D to 2 gives B, C, A, D,
  // and 99 is clamped to 3.
  int to = std::clamp(index, 0, int(list.size()) - 1);
  GameObject::HierarchyChanged();
  auto owned = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(owned));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == _parent) return;
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Error("Transform.SetParent: '" + _gameObject->name() + "' cannot become a child of its own descendant");
    return;
  }
  // World values must be read while the old parent is still linked, as they are computed through
  // it.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  // Also read before the move: a child has no scene of its own and needs this one if it becomes a
  // root.
  Scene* scene = _gameObject->scene();

  // Siblings follows _parent, so the old list has to be fetched before _parent changes.
  auto& from = Siblings();
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == _gameObject; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);

  _parent = newParent;
  if (_watchBelow && _parent) _parent->MarkWatchBelow();
  GameObject::HierarchyChanged();
  Touch();
  if (newParent) {
    _gameObject->_scene = nullptr;
    newParent->_children.push_back(std::move(owned));
  } else {
    _gameObject->_scene = scene;
    scene->_roots.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 parentScale = _parent ? _parent->lossyScale() : Vector3(1.f);
    // Divides out the new parent's scale: world scale 2 under a parent of 4 becomes 0.5. An axis
    // the parent flattens to 0 gets 0 instead of a division by zero.
    for (int i = 0; i < 3; ++i) _localScale[i] = parentScale[i] != 0 ? worldScale[i] / parentScale[i] : 0;
    Touch();
  }
  // Runs once the object sits in its new list, as the new ancestors may differ in being active.
  World::Current()->RefreshActivation(_gameObject);
}

}  // namespace engine
