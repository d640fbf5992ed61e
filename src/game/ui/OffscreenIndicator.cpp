/*
 * Moves to the owner before turning to the target, since the facing depends on the position.
 */
#include "game/ui/OffscreenIndicator.h"

#include "engine/object/GameObject.h"

namespace game {

void OffscreenIndicator::Follow() {
  if (_owner) transform().SetPosition(_owner->transform().position());
  if (_target) transform().LookAt(_target->transform().position());
}

}  // namespace game
