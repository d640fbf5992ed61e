/*
 * Creates the player's record on demand and grants first-start bundles into it. Init and FirstInit
 * share one grant path, which walks both bundle lists and asks the registry's ChestsManager
 * whether each chest was opened. Static data must be set first, or the grant and forget passes do
 * nothing.
 */
#include "core/data/dynamic/DynamicDataContainer.h"

#include "core/data/static/StaticDataContainer.h"
#include "core/managers/ChestsManager.h"
#include "core/managers/GameManager.h"
#include "core/utils/TimeUtils.h"

namespace core {

DynamicDataContainer::DynamicDataContainer() = default;

DynamicDataContainer::~DynamicDataContainer() = default;

UserData& DynamicDataContainer::God() const {
  if (!_god) {
    _god = CreateUserData();
    _god->SetStaticData(_staticData);
  }
  return *_god;
}

void DynamicDataContainer::SetStaticData(const StaticDataContainer* data) {
  // Assigned before God() is called, since that call may create the record from this field; the
  // second set covers a record that already exists.
  _staticData = data;
  God().SetStaticData(data);
}

std::unique_ptr<UserData> DynamicDataContainer::CreateUserData() const { return std::make_unique<UserData>(); }

void DynamicDataContainer::Init() {
  God().Statistics().SetLastLoginTime(TimeUtils::EpochNow());
  CheckAllFirstInitChests();
}

void DynamicDataContainer::FirstInit() { CheckAllFirstInitChests(); }

// Looks up without creating, so unused chests gain no entry; LastUpdateTime stays and no change
// event is raised.
void DynamicDataContainer::ForgetFirstInitChests() {
  if (!_staticData) return;
  for (const ChestList* list : {&_staticData->BaseParams.UserFirstInitChests, &_staticData->BaseParams.AndroidUserFirstInitChests})
    for (const auto& chest : *list)
      if (chest)
        if (ChestData* data = Chests.GetChestData(*chest, false)) data->Tries = data->Count = 0;
}

void DynamicDataContainer::CheckAllFirstInitChests() {
  if (!_staticData) return;
  CheckFirstInitChests(_staticData->BaseParams.UserFirstInitChests);
  CheckFirstInitChests(_staticData->BaseParams.AndroidUserFirstInitChests);
}

void DynamicDataContainer::CheckFirstInitChests(const ChestList& chests) {
  GameManager* registry = GameManager::instance();
  // Without the manager nothing is granted, and a later Init tries again.
  if (!registry || !registry->HasManager<ChestsManager>()) return;
  ChestsManager* chestsManager = registry->GetManager<ChestsManager>();
  for (const auto& chest : chests)
    if (chest && !chestsManager->GetChestWasOpen(chest.get())) chestsManager->AddChestToUser(chest.get(), God());
}

}  // namespace core
