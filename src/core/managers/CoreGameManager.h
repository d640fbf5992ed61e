#pragma once
#include <memory>
#include <type_traits>

#include "core/ads/AdsDisablerManager.h"
#include "core/ads/AdsManager.h"
#include "core/analytics/AnalyticsManager.h"
#include "core/data/dynamic/DynamicDataContainer.h"
#include "core/data/static/StaticDataContainer.h"
#include "core/managers/ChestsManager.h"
#include "core/managers/EngineServicesManager.h"
#include "core/managers/GameManager.h"
#include "core/managers/LocalizationManager.h"
#include "core/managers/PreloaderSceneManager.h"
#include "core/managers/PrivacyManager.h"
#include "core/managers/RateUsManager.h"
#include "core/managers/RoutineHost.h"
#include "core/managers/ScenesManager.h"
#include "core/managers/ServerManager.h"
#include "core/ui/UiManager.h"
#include "core/vibro/VibroManager.h"
#include "engine/tween/Tweens.h"

namespace core {

// The registry with the boot shared by every game on this frame. It knows the game's concrete
// static and player data containers; a game's own registry derives from it and runs this boot
// first. Everything up to the final wait runs at once, while the registry is being created, so a
// manager may use during its creation only the managers registered before it.
template <class StaticDataContainerType, class DynamicDataContainerType>
class CoreGameManager : public GameManager {
  static_assert(std::is_base_of_v<StaticDataContainer, StaticDataContainerType>);
  static_assert(std::is_base_of_v<DynamicDataContainer, DynamicDataContainerType>);

 public:
  engine::Routine Instantiate() override {
    // Managers that design data placed on the registry's object.
    for (IBaseManager* placed : gameObject()->template GetComponents<IBaseManager>()) AddManager(placed);

    engine::Tweens::Init(/*recycle=*/false, /*safeMode=*/true, engine::TweenLogLevel::ErrorsOnly);

    AddManager<RoutineHost>();
    AddManager<LocalizationManager>();
    AddManager(StaticDataContainer::LoadAsset<StaticDataContainerType>());
    AddManager<EngineServicesManager>();
    AddManager<AdsManager>();
    AddManager<AnalyticsManager>();
    AddManager<UiManager>();
    AddManager<ChestsManager>();
    AddManager(std::make_unique<DynamicDataContainerType>());
    AddManager<ServerManager>();  // loads the stored player data, or first-initialises it
    AddManager<ScenesManager>();
    AddManager<VibroManager>();  // reads its stored switch through the persistence service
    AddManager<RateUsManager>();
    AddManager<AdsDisablerManager>();
    AddManager<PrivacyManager>();
    AddManager<PreloaderSceneManager>();

    co_await engine::NextFrame{};
  }
};

}  // namespace core
