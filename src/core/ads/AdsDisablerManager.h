#pragma once
#include <string>

#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace core {

class AdsManager;
class UserData;

// Keeps the ads manager's interstitial-disabled flag true exactly while the player owns the
// designated resource (AdsParams.AdsDisablerResource): from its first frame, and after every
// change of the player's record.
class AdsDisablerManager : public engine::Component, public IBaseManager {
 public:
  void Start() override;

  const std::string& AdsDisablerIdent() const { return _adsDisablerIdent; }

 private:
  void Refresh();

  engine::Ref<AdsManager> _adsManager;
  UserData* _god = nullptr;
  std::string _adsDisablerIdent;
};

}  // namespace core
