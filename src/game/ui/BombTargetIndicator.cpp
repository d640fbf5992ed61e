/*
 * While its image and the bomb manager exist, each update fills the image by the burnt share: 0.25
 * remaining gives 0.75.
 */
#include "game/ui/BombTargetIndicator.h"

#include "core/managers/GameManager.h"
#include "engine/ui/Image.h"
#include "game/managers/SampleSceneBombManager.h"

namespace game {

void BombTargetIndicator::Update() {
  core::GameManager* gm = core::GameManager::instance();
  if (!Fill || !gm || !gm->HasManager<SampleSceneBombManager>()) return;
  Fill->fillAmount = 1 - gm->GetManager<SampleSceneBombManager>()->GetRemainPercent();
}

}  // namespace game
