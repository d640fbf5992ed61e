#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine::ui {
class Image;
}

namespace game {

// The fuse gauge: fills from empty to full while the bomb's fuse burns.
class BombTargetIndicator : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> Fill;

 protected:
  void Update() override;
};

}  // namespace game
