#include "game/level/bots/BotHelper.h"

#include <algorithm>

#include "core/constants/Layers.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/level/Character.h"

namespace game {

const int BotHelper::CHARACTER_MASK = core::Layers::onlyIncluding({core::Layers::CHARACTER});
std::array<engine::RaycastHit, BotHelper::HIT_BUFFER_SIZE> BotHelper::_tempRaycastHits;
std::vector<engine::Transform*> BotHelper::_candidates = [] {
  std::vector<engine::Transform*> v;
  v.reserve(HIT_BUFFER_SIZE);
  return v;
}();

engine::GameObject* BotHelper::FindEnemyForPursuit(engine::Transform* characterObject, float maxSeekRadius) {
  // The bomb manager's cooldowns join here once the bomb manager exists in this build.
  return FindEnemyForPursuit(characterObject, maxSeekRadius, [](const Character&) { return false; });
}

engine::GameObject* BotHelper::FindEnemyForPursuit(engine::Transform* characterObject, float maxSeekRadius,
                                                   const CooldownQuery& hasCooldown) {
  if (!characterObject) return nullptr;
  const engine::Vector3 origin = characterObject->position();
  const engine::Vector3 forward = characterObject->forward();
  for (float radius = 1.f; radius <= maxSeekRadius; radius += 1.f) {
    const int hits = engine::Physics::SphereCastNonAlloc(origin, radius, forward, _tempRaycastHits, 0.f,
                                                         CHARACTER_MASK, engine::QueryTriggerInteraction::Ignore);
    if (hits <= 0) continue;
    _candidates.clear();
    for (int i = 0; i < hits; ++i) {
      engine::Transform* t = _tempRaycastHits[size_t(i)].transform();
      if (!t || t == characterObject) continue;
      if (std::find(_candidates.begin(), _candidates.end(), t) != _candidates.end()) continue;
      const Character* character = t->gameObject()->GetComponent<Character>();
      if (character && IsEligible(*character, hasCooldown)) _candidates.push_back(t);
    }
    if (!_candidates.empty())
      return _candidates[size_t(engine::Random::Range(0, int(_candidates.size())))]->gameObject();
  }
  return nullptr;
}

bool BotHelper::IsEligible(const Character& character, const CooldownQuery& hasCooldown) {
  return character.transform().position().y > LOST_HEIGHT && !hasCooldown(character) && !character.Invisible();
}

}  // namespace game
