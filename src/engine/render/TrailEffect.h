#pragma once
#include <deque>
#include <memory>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class GameObject;
class Mesh;

// A trail behind a moving object: keeps where `Target` was over the last `Duration` seconds of
// game time and, while the world draws, shows them as an upright ribbon `Width` tall, blended
// from `StartColor` at the newest point to `EndColor` as points age out (a root object of its own,
// so the ribbon stays where it was laid). With
// `UseColorRamp` the ribbon runs from the ramp start's height to the ramp end's instead.
class TrailEffect : public Component {
 public:
  struct Point {
    Vector3 position;
    double time;
  };

  Ref<GameObject> Target;  // none: the effect's own object
  bool UseColorRamp = false;
  Ref<GameObject> RampStart;
  Ref<GameObject> RampEnd;
  float Duration = 0.5f;           // seconds a point lives
  float MinVertexDistance = 0.1f;  // a new point only once the target moved this far
  float Width = 0.3f;
  Color StartColor{1, 1, 1, 1};
  Color EndColor{1, 1, 1, 0};

  const std::deque<Point>& points() const { return _points; }
  void Clear() { _points.clear(); }
  // The ribbon's object while one is shown.
  GameObject* ribbon() const { return _ribbon.Get(); }

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Record();
  void UpdateRibbon();
  // Bottom and top of the ribbon at a point, relative to the followed object's origin.
  void RibbonSpan(float& bottom, float& top) const;

  std::deque<Point> _points;
  Ref<GameObject> _ribbon;
  std::shared_ptr<Mesh> _mesh;
};

}  // namespace engine
