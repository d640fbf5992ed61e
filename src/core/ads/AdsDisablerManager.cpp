/*
 * Turns ownership of one item into the interstitial-disabled flag: Start looks up the managers and
 * the item's identifier once, then Refresh recomputes the flag at each change of the user data.
 */
#include "core/ads/AdsDisablerManager.h"

#include "core/ads/AdsManager.h"
#include "core/data/dynamic/DynamicDataContainer.h"
#include "core/data/static/StaticDataContainer.h"
#include "core/managers/GameManager.h"

namespace core {

void AdsDisablerManager::Start() {
  GameManager* registry = GameManager::instance();
  _adsManager = registry->GetManager<AdsManager>();
  _god = &registry->GetManager<DynamicDataContainer>()->God();
  const auto& resource = registry->GetManager<StaticDataContainer>()->AdsParams.AdsDisablerResource;
  _adsDisablerIdent = resource ? resource->Ident : std::string();
  _god->UserDataChangedEvent.Subscribe(this, [this] { Refresh(); });
  // The event reports only later changes, so the state already loaded needs this first pass.
  Refresh();
}

void AdsDisablerManager::Refresh() {
  AdsManager* ads = _adsManager.Get();
  if (!ads) return;
  // Without a designated resource nothing can switch interstitials off.
  const bool owned = !_adsDisablerIdent.empty() && _god->GetItemAmount(ChestPartItemType::Resource, _adsDisablerIdent) > 0;
  ads->SetInterstitialDisabled(owned);
}

}  // namespace core
