#pragma once
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Character;

// Target search of a bomb carrier. The buffers are shared by every bot: searches run one after
// another on the main thread and allocate nothing.
class BotHelper {
 public:
  static const int CHARACTER_MASK;
  static constexpr int HIT_BUFFER_SIZE = 10;
  // Characters at or below this height are falling out of the level.
  static constexpr float LOST_HEIGHT = -5.f;
  // Larger search radii are cut to this.
  static constexpr float MAX_SEEK_RADIUS = 10000.f;

  // Whether a character may not receive the bomb now (it just passed it on).
  using CooldownQuery = std::function<bool(Character&)>;
  using CharacterList = std::vector<engine::Ref<Character>>;

  // The eligible character nearest by whole units of radius (1, 2, … up to maxSeekRadius), chosen
  // at random among those the smallest overlapping sphere finds; none when nobody is in reach.
  // Eligible: another character above LOST_HEIGHT, visible and without bomb cooldown. This form asks
  // the arena's bomb manager for cooldowns and the match director for everyone, when they are there.
  static engine::GameObject* FindEnemyForPursuit(engine::Transform* characterObject, float maxSeekRadius);
  // `everyone`, when given, lists every living character: spheres that cannot reach any eligible
  // one are then not cast at all.
  static engine::GameObject* FindEnemyForPursuit(engine::Transform* characterObject, float maxSeekRadius,
                                                 const CooldownQuery& hasCooldown, const CharacterList* everyone);

 private:
  // The eligible characters a sphere of `radius` overlaps, into the candidate list; whether any.
  static bool Collect(engine::Transform& characterObject, float radius, const CooldownQuery& hasCooldown,
                      bool& bufferFull);
  static engine::GameObject* SmallestFindingRadius(engine::Transform& characterObject, int first, int last,
                                                   const CooldownQuery& hasCooldown);
  // The smallest sphere that could overlap an eligible character of `everyone`; none when none is.
  static std::optional<float> NearestPossibleRadius(const engine::Transform& characterObject,
                                                    const CharacterList& everyone, const CooldownQuery& hasCooldown);
  // How far from its origin a character's collider may reach.
  static float Reach(const Character& character);
  // Radius 1, 2, … up to `last`, one after another.
  static engine::GameObject* EveryRadius(engine::Transform& characterObject, int last,
                                         const CooldownQuery& hasCooldown);
  static engine::GameObject* PickCandidate();
  static bool IsEligible(Character& character, const CooldownQuery& hasCooldown);

  static std::array<engine::RaycastHit, HIT_BUFFER_SIZE> _tempRaycastHits;
  static std::vector<engine::Transform*> _candidates;
};

}  // namespace game
