/*
 * Hands the object's Localize component a randomly drawn term, or logs a warning and changes
 * nothing when the component or the list is missing.
 */
#include "core/utils/RandomLocalization.h"

#include "engine/localization/Localize.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"

namespace core {

void RandomLocalization::Start() {
  auto* localize = GetComponent<engine::Localize>();
  if (!localize) {
    engine::Log::Warning("RandomLocalization: no Localize on " + name());
    return;
  }
  if (Terms.empty()) {
    engine::Log::Warning("RandomLocalization: no Terms on " + name());
    return;
  }
  // Range leaves out its upper bound, so 3 terms give an index from 0 to 2.
  localize->SetTerm(Terms[size_t(engine::Random::Range(0, int(Terms.size())))]);
}

}  // namespace core
