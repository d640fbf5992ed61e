#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/ui/BaseWindow.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"

namespace engine::ui {
class InputField;
}

namespace game {

class BoosterStaticData;

// The screen over the level before each match: the player's name, play, shop, settings and the
// two boosters offered for a rewarded advertisement once enough matches were started.
class MainMenuWindow : public core::BaseWindow {
 public:
  static Template GetTemplate() { return GetLinkFromTemplateName(PathOf("MainMenuWindow")); }

  bool GetNeedUpdateShield() const override { return false; }
  void Init() override;
  void Destroy() override;

  void OnContinueButtonClick();
  void OnShopButtonClick();
  void OnSettingsButtonClick();
  void OnShieldBoosterClick();
  void OnSpeedUpBoosterClick();
  void OnBoosterClick(const std::shared_ptr<BoosterStaticData>& booster);
  void OnBoosterRewardedShown();
  void OnUserNameInputFieldChanged(const std::string& value);
  void OnUserNameInputFieldSelected(const std::string& value);
  void OnUserNameInputFieldDeselected(const std::string& value);
  void OnGodChanged();

 private:
  void UpdateBoosterButton(const std::shared_ptr<BoosterStaticData>& booster, std::function<void()> onClick);
  void HideBoosterButtons();
  void HideBoosterButton(const std::shared_ptr<BoosterStaticData>& booster);
  void UpdateNewPanel();
  void StartInteract();
  void StopInteract();
  // Gives null when fewer boosters are configured than the index asks for.
  std::shared_ptr<BoosterStaticData> Booster(size_t index) const;

  std::shared_ptr<BoosterStaticData> _currentBooster;
  engine::EventToken _godChanged = 0;
};

}  // namespace game
