/*
 * Answers ray and sphere-overlap queries by moving the query into the shape's own frame, where a
 * box is axis-aligned and a capsule stands along Y, and solving there by shape type. The result is
 * then carried back to world space. Poses only rotate and translate, so distances are the same in
 * both frames. Output arguments of the two public functions are written only when they return
 * true.
 */
#include "engine/physics/ShapeQueries.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::shapequery {

namespace {

// Compared with a single direction component for boxes, but with a squared length for capsules,
// where it stands for a sideways part of 1e-4.
constexpr float PARALLEL = 1e-8f;

// Ray against a box centred at the origin with half extents `h`, in the box's frame.
bool RayBox(const btVector3& h, const btVector3& o, const btVector3& d, float maxDistance, float& t,
            btVector3& normal) {
  // Narrows the stretch of the ray that lies between each pair of faces. With h = (1,1,1), o =
  // (-3,0,0) and d = (1,0,0), X gives near = 2 and far = 4, Y and Z are skipped as parallel, and
  // the hit is at 2 with normal (-1,0,0).
  float near = -std::numeric_limits<float>::infinity(), far = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < PARALLEL) {
      // A parallel ray never crosses this pair of faces: it misses if it starts outside them, else
      // they set no limit.
      if (std::fabs(o[i]) > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
    float s = -1;  // the face entered: -h when t1 is the near one
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > near) {
      near = t1;
      axis = i;
      sign = s;
    }
    far = std::min(far, t2);
    if (near > far) return false;
  }
  if (axis < 0 || near < 0 || near > maxDistance) return false;  // inside, behind or too far
  t = near;
  normal = btVector3(0, 0, 0);
  normal[axis] = sign;
  return true;
}

// First hit of a ray on a sphere at `c`, for a ray that starts outside it.
bool RaySphere(const btVector3& c, float r, const btVector3& o, const btVector3& d, float& t) {
  // Solves t² + 2bt + k = 0, which holds only for a unit `d`. A sphere of radius 1, seen from 3
  // away and straight ahead, has b = -3, k = 8 and disc = 1, so t = 2. A sphere behind gives a
  // negative t.
  const btVector3 m = o - c;
  const float b = m.dot(d), k = m.length2() - r * r;
  if (k < 0) return false;
  const float disc = b * b - k;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return t >= 0;
}

btVector3 NearestOnSegment(float halfHeight, const btVector3& p) {
  return btVector3(0, std::clamp(p.y(), -halfHeight, halfHeight), 0);
}

// Capsule along Y centred at the origin, in its frame: the side, else the nearer end sphere.
bool RayCapsule(float r, float hh, const btVector3& o, const btVector3& d, float maxDistance, float& t,
                btVector3& normal) {
  if ((o - NearestOnSegment(hh, o)).length2() < r * r) return false;  // starts inside
  float best = std::numeric_limits<float>::infinity();
  const float a = d.x() * d.x() + d.z() * d.z();
  // The side is solved as an endless cylinder, ignoring Y. A ray along the axis cannot enter
  // through it, and dividing by `a` would blow up.
  if (a > PARALLEL) {
    const float b = o.x() * d.x() + o.z() * d.z(), k = o.x() * o.x() + o.z() * o.z() - r * r;
    const float disc = b * b - a * k;
    if (disc >= 0) {
      const float side = (-b - std::sqrt(disc)) / a;
      if (side >= 0 && std::fabs(o.y() + side * d.y()) <= hh) best = side;
    }
  }
  // Whole spheres can be tested, as their inner halves lie within the capsule and never give a hit
  // before the real surface.
  for (float end : {-hh, hh}) {
    float s;
    if (RaySphere(btVector3(0, end, 0), r, o, d, s)) best = std::min(best, s);
  }
  if (best > maxDistance) return false;
  t = best;
  const btVector3 p = o + d * t;
  normal = (p - NearestOnSegment(hh, p)).normalized();
  return true;
}

}  // namespace

bool Ray(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& dir,
         float maxDistance, ShapeHit& hit) {
  const btTransform inverse = pose.inverse();
  const btVector3 o = inverse * from;
  // A direction is only rotated; the full transform would add the translation to it.
  const btVector3 d = inverse.getBasis() * dir;
  float t = 0;
  btVector3 n(0, 0, 0);
  bool found = false;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      found = RayBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), o, d, maxDistance, t, n);
      break;
    case SPHERE_SHAPE_PROXYTYPE: {
      const float r = static_cast<const btSphereShape&>(shape).getRadius();
      found = RaySphere(btVector3(0, 0, 0), r, o, d, t) && t <= maxDistance;
      if (found) n = (o + d * t) / r;
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      if (capsule.getUpAxis() == 1) found = RayCapsule(capsule.getRadius(), capsule.getHalfHeight(), o, d, maxDistance, t, n);
      break;
    }
    default: break;
  }
  if (!found) return false;
  hit.distance = t;
  hit.point = from + dir * t;
  hit.normal = (pose.getBasis() * n).normalized();
  return true;
}

bool SphereOverlaps(const btCollisionShape& shape, const btTransform& pose, const btVector3& center, float radius,
                    btVector3& nearest) {
  // Each shape becomes a core (box, centre point or segment) plus a rounding radius added to
  // `reach`. A sphere shape of radius 1 and a query of radius 0.5 overlap up to 1.5 between
  // centres.
  const btVector3 c = pose.inverse() * center;
  btVector3 local;
  float reach = radius;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      local = btVector3(std::clamp(c.x(), -h.x(), h.x()), std::clamp(c.y(), -h.y(), h.y()),
                        std::clamp(c.z(), -h.z(), h.z()));
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE:
      local = btVector3(0, 0, 0);
      reach += static_cast<const btSphereShape&>(shape).getRadius();
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      if (capsule.getUpAxis() != 1) return false;
      local = NearestOnSegment(capsule.getHalfHeight(), c);
      reach += capsule.getRadius();
      break;
    }
    default: return false;
  }
  const btVector3 gap = c - local;
  if (gap.length2() > reach * reach) return false;
  // Round shapes: step from the core out to the surface, towards the centre.
  const float core = reach - radius;
  // The step is capped at the gap, so a centre inside the shape gives itself as the nearest point.
  // A tiny gap is skipped because it has no usable direction.
  if (core > 0 && gap.length2() > 1e-12f) local += gap.normalized() * std::min(core, gap.length());
  nearest = pose * local;
  return true;
}

}  // namespace engine::shapequery
