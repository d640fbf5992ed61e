#include "game/level/bots/BotHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/constants/Layers.h"
#include "core/managers/GameManager.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "game/level/Character.h"
#include "game/managers/SampleSceneBombManager.h"
#include "game/managers/SampleSceneManager.h"

namespace game {

const int BotHelper::CHARACTER_MASK = core::Layers::onlyIncluding({core::Layers::CHARACTER});
std::array<engine::RaycastHit, BotHelper::HIT_BUFFER_SIZE> BotHelper::_tempRaycastHits;
std::vector<engine::Transform*> BotHelper::_candidates = [] {
  std::vector<engine::Transform*> v;
  v.reserve(HIT_BUFFER_SIZE);
  return v;
}();

engine::GameObject* BotHelper::FindEnemyForPursuit(engine::Transform* characterObject, float maxSeekRadius) {
  core::GameManager* registry = core::GameManager::instance();
  auto* bombs = registry && registry->HasManager<SampleSceneBombManager>()
                    ? registry->GetManager<SampleSceneBombManager>()
                    : nullptr;
  auto* director =
      registry && registry->HasManager<SampleSceneManager>() ? registry->GetManager<SampleSceneManager>() : nullptr;
  auto hasCooldown = [bombs](Character& character) { return bombs && bombs->HasCooldown(&character); };
  return FindEnemyForPursuit(characterObject, maxSeekRadius, hasCooldown, director ? &director->Characters() : nullptr);
}

engine::GameObject* BotHelper::FindEnemyForPursuit(engine::Transform* characterObject, float maxSeekRadius,
                                                   const CooldownQuery& hasCooldown, const CharacterList* everyone) {
  // Designer data: below 1 (or not a number) no sphere is cast at all.
  if (!characterObject || !(maxSeekRadius >= 1.f)) return nullptr;
  const int last = int(std::floor(std::min(maxSeekRadius, MAX_SEEK_RADIUS)));
  int first = 1;
  if (everyone) {
    // Spheres smaller than the nearest eligible character's distance (less its size) find nobody.
    const std::optional<float> nearest = NearestPossibleRadius(*characterObject, *everyone, hasCooldown);
    if (!nearest || *nearest > float(last)) return nullptr;
    first = std::max(1, int(std::floor(*nearest)));
  }
  return SmallestFindingRadius(*characterObject, first, last, hasCooldown);
}

engine::GameObject* BotHelper::SmallestFindingRadius(engine::Transform& characterObject, int first, int last,
                                                     const CooldownQuery& hasCooldown) {
  // Whether a sphere finds anybody eligible can only change from no to yes as it grows, so the
  // smallest radius that does is found by growing the step, then halving the gap, instead of
  // trying every radius: the same sphere in the end, so the same candidates and the same draw.
  bool bufferFull = false;
  int filledAt = 0;
  auto finds = [&](int radius) {
    filledAt = radius;
    return Collect(characterObject, float(radius), hasCooldown, bufferFull);
  };
  int without = first - 1, with = 0;  // largest radius known to find nobody, smallest known to find somebody
  for (int step = 1, radius = first; with == 0; radius = std::min(radius + step, last), step *= 2) {
    if (finds(radius)) {
      with = radius;
    } else {
      without = radius;
      if (radius == last) return bufferFull ? EveryRadius(characterObject, last, hasCooldown) : nullptr;
    }
  }
  while (with - without > 1) {
    const int mid = (without + with) / 2;
    (finds(mid) ? with : without) = mid;
  }
  // A full buffer may have hidden somebody eligible: then only the plain search is sure.
  if (bufferFull) return EveryRadius(characterObject, last, hasCooldown);
  if (filledAt != with) finds(with);
  return PickCandidate();
}

std::optional<float> BotHelper::NearestPossibleRadius(const engine::Transform& characterObject,
                                                      const CharacterList& everyone, const CooldownQuery& hasCooldown) {
  std::optional<float> nearest;
  const engine::Vector3 origin = characterObject.position();
  for (const engine::Ref<Character>& ref : everyone) {
    Character* character = ref.Get();
    if (!character || &character->transform() == &characterObject || !IsEligible(*character, hasCooldown)) continue;
    const float possible = std::max(0.f, glm::length(character->transform().position() - origin) - Reach(*character));
    if (!nearest || possible < *nearest) nearest = possible;
  }
  return nearest;
}

float BotHelper::Reach(const Character& character) {
  // A bounding sphere of the capsule around the object's origin; without one, anywhere.
  const auto* capsule = character.GetComponent<engine::CapsuleCollider>();
  if (!capsule) return std::numeric_limits<float>::infinity();
  const engine::Vector3 scale = glm::abs(character.transform().lossyScale());
  const float s = std::max({scale.x, scale.y, scale.z});
  return s * (glm::length(capsule->center()) + std::max(capsule->height() * 0.5f, capsule->radius()));
}

engine::GameObject* BotHelper::EveryRadius(engine::Transform& characterObject, int last,
                                           const CooldownQuery& hasCooldown) {
  bool bufferFull = false;
  for (int radius = 1; radius <= last; ++radius)
    if (Collect(characterObject, float(radius), hasCooldown, bufferFull)) return PickCandidate();
  return nullptr;
}

bool BotHelper::Collect(engine::Transform& characterObject, float radius, const CooldownQuery& hasCooldown,
                        bool& bufferFull) {
  // Travel 0: every character collider the sphere overlaps.
  const int hits = engine::Physics::SphereCastNonAlloc(characterObject.position(), radius, characterObject.forward(),
                                                       _tempRaycastHits, 0.f, CHARACTER_MASK,
                                                       engine::QueryTriggerInteraction::Ignore);
  bufferFull = bufferFull || hits >= HIT_BUFFER_SIZE;
  _candidates.clear();
  for (int i = 0; i < hits; ++i) {
    engine::Transform* t = _tempRaycastHits[size_t(i)].transform();
    if (!t || t == &characterObject) continue;
    if (std::find(_candidates.begin(), _candidates.end(), t) != _candidates.end()) continue;
    Character* character = t->gameObject()->GetComponent<Character>();
    if (character && IsEligible(*character, hasCooldown)) _candidates.push_back(t);
  }
  return !_candidates.empty();
}

engine::GameObject* BotHelper::PickCandidate() {
  return _candidates[size_t(engine::Random::Range(0, int(_candidates.size())))]->gameObject();
}

bool BotHelper::IsEligible(Character& character, const CooldownQuery& hasCooldown) {
  return character.transform().position().y > LOST_HEIGHT && !hasCooldown(character) && !character.Invisible();
}

}  // namespace game
