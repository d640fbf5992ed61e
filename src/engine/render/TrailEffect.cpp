#include "engine/render/TrailEffect.h"

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

void TrailEffect::LateUpdate() {
  const double now = Time::time();
  while (!_points.empty() && now - _points.front().time > Duration) _points.pop_front();
  const GameObject* followed = Target ? Target.Get() : gameObject();
  const Vector3 p = followed->transform().position();
  if (_points.empty() || math::Distance(_points.back().position, p) >= MinVertexDistance)
    _points.push_back({p, now});
}

}  // namespace engine
