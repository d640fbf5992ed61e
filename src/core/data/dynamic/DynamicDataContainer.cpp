#include "core/data/dynamic/DynamicDataContainer.h"

#include "core/data/static/StaticDataContainer.h"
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
  _staticData = data;
  God().SetStaticData(data);
}

std::unique_ptr<UserData> DynamicDataContainer::CreateUserData() const { return std::make_unique<UserData>(); }

void DynamicDataContainer::Init() {
  God().Statistics().SetLastLoginTime(TimeUtils::EpochNow());
  CheckAllFirstInitChests();
}

void DynamicDataContainer::FirstInit() { CheckAllFirstInitChests(); }

void DynamicDataContainer::CheckAllFirstInitChests() {
  if (!_staticData) return;
  CheckFirstInitChests(_staticData->BaseParams.UserFirstInitChests);
  CheckFirstInitChests(_staticData->BaseParams.AndroidUserFirstInitChests);
}

void DynamicDataContainer::CheckFirstInitChests(const ChestList& chests) {
  // FIXME: granting is the chest manager's (not in the build yet): for each chest in order,
  // skip it when GetChestWasOpen(chest), else AddChestToUser(chest, God()).
  (void)chests;
}

}  // namespace core
