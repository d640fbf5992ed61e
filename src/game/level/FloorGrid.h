#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Ref.h"

namespace engine {
class BoxCollider;
class World;
}  // namespace engine

namespace game {

// The level's cells on a grid of unit squares seen from above, answering "would a ray straight
// down from here find floor" as a physics ray on the given layers would (triggers ignored), for
// far less than a broadphase walk. Built from the fixed box colliders of those layers; rebuilt when
// solid fixed geometry there is added, moved or changes layer, while cells that went away simply
// stop counting.
// Answers nothing (Usable() is false) when the layers hold anything but fixed, unrotated boxes.
// Rays in any direction pick the few cells they could meet and let physics test those, so the
// answers are its own.
class FloorGrid {
 public:
  // Brings the grid up to date with the current world's physics.
  void Refresh(int layerMask);
  bool Usable() const { return _usable; }
  // A ray from `origin` straight down over `length` hits the top of a cell.
  bool RayDownHits(const engine::Vector3& origin, float length) const;
  // A ray in any direction finds a cell within `length`, as Physics::Raycast would answer.
  bool RayHits(const engine::Vector3& origin, const engine::Vector3& direction, float length) const;

 private:
  struct Cell {
    engine::Ref<engine::BoxCollider> collider;
    engine::Vector3 centre{0.f}, half{0.f};
  };
  static bool OnTopWithin(const Cell& c, const engine::Vector3& origin, float length);
  static bool SegmentNears(const Cell& c, const engine::Vector3& origin, const engine::Vector3& dir, float length);
  void Build(int layerMask);
  bool Add(engine::BoxCollider& box);
  int Bucket(int x, int z) const { return (z - _minZ) * _width + (x - _minX); }

  std::uint64_t _revision = ~std::uint64_t(0);
  const engine::World* _world = nullptr;  // built in; another world's cells are not this one's
  int _layerMask = 0;
  bool _usable = false;
  std::vector<Cell> _cells;
  int _minX = 0, _minZ = 0, _width = 0, _depth = 0;
  std::vector<int> _start;  // per bucket, into _items; one more at the end
  std::vector<int> _items;  // cell indices
};

}  // namespace game
