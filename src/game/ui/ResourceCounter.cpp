/*
 * Shows the player's amount of one resource. OnEnable keeps a pointer to the player record,
 * subscribes to its change event and fills the text at once. OnDisable unsubscribes and clears the
 * pointer.
 */
#include "game/ui/ResourceCounter.h"

#include "core/data/dynamic/DynamicDataContainer.h"
#include "core/managers/GameManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void ResourceCounter::OnEnable() {
  core::GameManager* gm = core::GameManager::instance();
  if (!gm || !gm->HasManager<core::DynamicDataContainer>()) return;
  _god = &gm->GetManager<core::DynamicDataContainer>()->God();
  _changed = _god->UserDataChangedEvent.Subscribe(this, [this] { UpdateCount(); });
  UpdateCount();
}

void ResourceCounter::OnDisable() {
  // The player record lives as long as the registry.
  if (_god && core::GameManager::instance()) _god->UserDataChangedEvent.Unsubscribe(_changed);
  _god = nullptr;
}

void ResourceCounter::UpdateCount() {
  // Null while disabled, or when the data container was missing at enabling.
  if (!_god) return;
  const int amount = _god->GetResourceAmount(ResourceIdent);
  if (Field) Field->set_text(std::to_string(amount));
  gameObject()->SetActive(amount != 0 || !HideOnZero);
}

}  // namespace game
