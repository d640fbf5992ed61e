#pragma once
#include "engine/object/Component.h"
#include "engine/object/Event.h"

namespace game {

// Feeds the finishing table ("List") with the rating while it is active.
class RatingContainer : public engine::Component {
 public:
  void UpdateRating();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken _placesChanged = 0;
};

}  // namespace game
