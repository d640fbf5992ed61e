#pragma once
// Exact ray and sphere-overlap tests against our collider shapes (box, sphere, Y capsule), in
// closed form: Bullet's general convex cast is several times slower and its normals on round
// shapes are approximate. Shapes of other types answer no hit.
#include <LinearMath/btTransform.h>

class btCollisionShape;

namespace engine::shapequery {

struct ShapeHit {
  float distance = 0;
  btVector3 point, normal;
};

// Ray from `from` along the unit vector `dir`, no further than `maxDistance`, against `shape`
// posed at `pose`. A ray that starts inside the shape does not see it.
bool Ray(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& dir,
         float maxDistance, ShapeHit& hit);

// Whether a sphere overlaps or touches `shape`; `nearest` is the shape's point nearest the
// sphere's centre (the centre itself when it lies inside).
bool SphereOverlaps(const btCollisionShape& shape, const btTransform& pose, const btVector3& center, float radius,
                    btVector3& nearest);

}  // namespace engine::shapequery
