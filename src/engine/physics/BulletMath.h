#pragma once
// Conversions between our math types and Bullet's (single precision, same axes).
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Math.h"

namespace engine::bullet {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// Bullet pose of a shape whose centre sits `offset` from the object's origin, in the object's
// rotated frame.
inline btTransform ShapePose(const Vector3& position, const Quaternion& rotation, const Vector3& offset) {
  return btTransform(ToBt(rotation), ToBt(position + rotation * offset));
}

inline void ObjectPose(const btTransform& shape, const Vector3& offset, Vector3& position, Quaternion& rotation) {
  rotation = glm::normalize(FromBt(shape.getRotation()));
  position = FromBt(shape.getOrigin()) - rotation * offset;
}

inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace engine::bullet
