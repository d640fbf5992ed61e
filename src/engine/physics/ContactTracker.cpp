/*
 * Remembers touching collider pairs under an order-free key, so that a repeated touch only
 * refreshes the step the pair was last seen in.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace engine {

std::uint64_t ContactTracker::Key(std::uint32_t a, std::uint32_t b) {
  // The smaller id goes into the high half, so (7, 3) and (3, 7) share one entry.
  return (std::uint64_t(std::min(a, b)) << 32) | std::max(a, b);
}

bool ContactTracker::Touch(Collider& a, Collider& b, bool trigger, std::uint32_t step) {
  auto [it, added] = _pairs.try_emplace(Key(a._id, b._id));
  it->second.seenStep = step;
  // A known pair keeps its sides, trigger flag and heard marks as first recorded.
  if (!added) return false;
  it->second = Pair{Ref<Collider>(&a), Ref<Collider>(&b), a._id, b._id, trigger, step};
  return true;
}

void ContactTracker::MarkHeard(std::uint32_t a, std::uint32_t b, std::uint32_t receiver) {
  auto it = _pairs.find(Key(a, b));
  if (it == _pairs.end()) return;
  (it->second.idA == receiver ? it->second.heardA : it->second.heardB) = true;
}

}  // namespace engine
