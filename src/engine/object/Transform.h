#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/TransformWatcher.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

// Position, rotation and scale of a game object relative to its parent; owns the child objects.
class Transform {
 public:
  explicit Transform(GameObject* owner) : _gameObject(owner) { Touch(); }
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return _gameObject; }

  const Vector3& localPosition() const { return _localPosition; }
  void SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    Touch();
  }
  const Quaternion& localRotation() const { return _localRotation; }
  void SetLocalRotation(const Quaternion& q) {
    _localRotation = glm::normalize(q);
    Touch();
  }
  const Vector3& localScale() const { return _localScale; }
  void SetLocalScale(const Vector3& s) {
    _localScale = s;
    Touch();
  }
  Vector3 localEulerAngles() const { return math::ToEuler(_localRotation); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(math::Euler(e)); }

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 eulerAngles() const { return math::ToEuler(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vector3 forward() const { return rotation() * math::kForward; }
  Vector3 right() const { return rotation() * math::kRight; }
  Vector3 up() const { return rotation() * math::kUp; }
  void SetForward(const Vector3& f) { SetRotation(math::LookRotation(f, math::kUp)); }

  Matrix4 localMatrix() const;
  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const;

  void LookAt(const Vector3& worldTarget, const Vector3& up = math::kUp);
  void LookAt(const Transform& target, const Vector3& up = math::kUp) { LookAt(target.position(), up); }
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void Translate(const Vector3& delta, Space space = Space::Self);

  // Change stamps, for systems that mirror world poses (physics): every change of a transform's
  // local values or parent takes the next value of one counter shared by all transforms, so the
  // world pose may have moved when WorldStamp() is newer than a stamp noted earlier.
  std::uint64_t WorldStamp() const;
  static std::uint64_t LatestStamp() { return _latestStamp; }
  // One watcher per transform; null stops watching.
  void SetWatcher(TransformWatcher* watcher);
  TransformWatcher* watcher() const { return _watcher; }

  // Hierarchy. `worldPositionStays` keeps the world pose; otherwise the local values are kept.
  Transform* parent() const { return _parent; }
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* root();
  size_t childCount() const { return _children.size(); }
  Transform* GetChild(size_t index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  bool IsChildOf(const Transform& other) const;
  // Direct child by name, or a "/"-separated path of direct children.
  Transform* Find(std::string_view path) const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class World;

  std::vector<std::unique_ptr<GameObject>>& Siblings();
  void Touch() {
    _stamp = ++_latestStamp;
    if (_watchBelow) TellWatchers();
  }
  void TellWatchers();
  void MarkWatchBelow();

  static inline std::uint64_t _latestStamp = 0;

  GameObject* _gameObject;
  Vector3 _localPosition{0.f};
  Quaternion _localRotation{1, 0, 0, 0};
  Vector3 _localScale{1.f};
  Transform* _parent = nullptr;
  std::uint64_t _stamp = 0;
  TransformWatcher* _watcher = nullptr;
  // This transform or one below it has (or had) a watcher: only then does a change walk down.
  bool _watchBelow = false;
  std::vector<std::unique_ptr<GameObject>> _children;
};

}  // namespace engine
