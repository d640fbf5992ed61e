#pragma once
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"

namespace core {
class UserData;
}
namespace engine::ui {
class Text;
}

namespace game {

// Writes the player's amount of one resource while active. With HideOnZero it hides itself at
// 0, which also ends its subscription until something activates it again.
class ResourceCounter : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> Field;
  std::string ResourceIdent;
  bool HideOnZero = false;

  void UpdateCount();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  core::UserData* _god = nullptr;
  engine::EventToken _changed = 0;
};

}  // namespace game
