#pragma once
#include <memory>

namespace engine {

// Shared flag that outlives the object, so handles can tell a destroyed object from a live one.
struct Lifetime {
  bool alive = true;
};

// Base of everything that lives in the world and can be destroyed (game objects and components).
class Object {
 public:
  Object() : _lifetime(std::make_shared<Lifetime>()) {}
  virtual ~Object() { _lifetime->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<Lifetime>& GetLifetime() const { return _lifetime; }
  // True once Destroy was requested; the object still exists until the end of the frame.
  bool IsDestroyRequested() const { return _destroyRequested; }

  // Destruction at the end of the frame / at once. Both are safe on a null pointer.
  static void Destroy(Object* obj);
  static void DestroyImmediate(Object* obj);

 protected:
  friend class World;
  bool _destroyRequested = false;
  void MarkDead() { _lifetime->alive = false; }

 private:
  std::shared_ptr<Lifetime> _lifetime;
};

}  // namespace engine
