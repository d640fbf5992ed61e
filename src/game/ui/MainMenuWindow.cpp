/*
 * Fills the main menu when it opens and turns its clicks and typing into calls on the game's
 * managers and user data. A booster click remembers the booster and offers the advertisement; the
 * reward callback then activates the remembered booster and hides both booster buttons. The
 * subscription to user data made in Init lasts until Destroy removes it.
 */
#include "game/ui/MainMenuWindow.h"

#include "engine/object/GameObject.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputField.h"
#include "game/data/BoosterStaticData.h"
#include "game/managers/RewardedManager.h"
#include "game/managers/SampleSceneBoosterManager.h"
#include "game/managers/SampleSceneCameraManager.h"
#include "game/managers/SampleSceneManager.h"
#include "game/managers/SkinManager.h"
#include "game/ui/GameWindowServices.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/ShopWindow.h"

namespace game {

using namespace windows;

void MainMenuWindow::Init() {
  // The camera manager and the localization manager used on the next line must be registered
  // before this window opens.
  Registry().GetManager<SampleSceneCameraManager>()->ActivateMainMenuCamera();
  PublishLevelNumber();
  // Only the shop badge follows later changes of the user data; the name and the booster buttons
  // are set once, here.
  _godChanged = God().UserDataChangedEvent.Subscribe(this, [this] { OnGodChanged(); });
  AddClick("ContinueButton", [this] { OnContinueButtonClick(); });
  AddClick("ShopButton", [this] { OnShopButtonClick(); });
  // The position in Params().Boosters decides which handler a booster gets: entry 0 the shield's,
  // entry 1 the speed-up's. Reordering that list swaps them.
  UpdateBoosterButton(Booster(0), [this] { OnShieldBoosterClick(); });
  UpdateBoosterButton(Booster(1), [this] { OnSpeedUpBoosterClick(); });
  UpdateNewPanel();

  // The name field is optional; a template without it still gets a working menu.
  if (auto* field = PartComponent<engine::ui::InputField>("UserNameInputField")) {
    // The stored name goes in before the listener, so it is not written back.
    field->SetTextWithoutNotify(God().Name());
    field->onValueChanged.Subscribe(this, [this](const std::string& v) { OnUserNameInputFieldChanged(v); });
    field->set_characterLimit(Params().NameLengthLimit);
    field->onSelect.Subscribe(this, [this](const std::string& v) { OnUserNameInputFieldSelected(v); });
    field->onDeselect.Subscribe(this, [this](const std::string& v) { OnUserNameInputFieldDeselected(v); });
  }
  AddClick("SettingsButton", [this] { OnSettingsButtonClick(); });
}

// God() is looked up again here, so the registry and the user data must still exist when the
// window is destroyed.
void MainMenuWindow::Destroy() { God().UserDataChangedEvent.Unsubscribe(_godChanged); }

// Null when the list is shorter than the index asks for; the methods that take the result test for
// that.
std::shared_ptr<BoosterStaticData> MainMenuWindow::Booster(size_t index) const {
  const BoosterList& boosters = Params().Boosters;
  return index < boosters.size() ? boosters[index] : nullptr;
}

// Works by part name, such as Ident + "BoosterButton". With a threshold of 3, the button is hidden
// at 2 attempts, shown with its red badge at 3, and shown without the badge from 4 on. A null
// booster returns early and leaves the button as the template has it.
void MainMenuWindow::UpdateBoosterButton(const std::shared_ptr<BoosterStaticData>& booster,
                                         std::function<void()> onClick) {
  if (!booster) return;
  const std::string name = booster->Ident + "BoosterButton";
  const int threshold = Params().GetAttemptsToStartShowBooster(booster.get());
  // Without a booster manager no booster counts as activated. The question is not asked per
  // booster, so one activated booster hides both buttons.
  const bool active = Registry().HasManager<SampleSceneBoosterManager>() &&
                      Registry().GetManager<SampleSceneBoosterManager>()->IsBoosterActivated();
  const int attempts = God().AttemptsCount();
  SetPartActive(name, !active && attempts >= threshold);
  AddClick(name, std::move(onClick));
  SetPartActive(name + ".RedBadge", attempts == threshold && !active);
}

void MainMenuWindow::UpdateNewPanel() {
  auto* skins = Registry().HasManager<SkinManager>() ? Registry().GetManager<SkinManager>() : nullptr;
  // The badge needs both answers to be yes; without a SkinManager it stays off.
  const bool show = skins && skins->CanUnlockAnything() && skins->HasLockedAnything();
  SetPartActive("ShopButton.RedBadge", show);
}

void MainMenuWindow::OnGodChanged() { UpdateNewPanel(); }

void MainMenuWindow::OnContinueButtonClick() {
  // The menu closes even when the match could not start: the no-internet window brings it back.
  Registry().GetManager<SampleSceneManager>()->StartMatch();
  Close();
}

void MainMenuWindow::OnShopButtonClick() {
  Close();
  Ui().OpenWindow<ShopWindow>();
}

// Unlike the shop, settings open over the menu, which is not closed.
void MainMenuWindow::OnSettingsButtonClick() { Ui().OpenWindow<SettingsWindow>(); }

void MainMenuWindow::OnShieldBoosterClick() { OnBoosterClick(Booster(0)); }
void MainMenuWindow::OnSpeedUpBoosterClick() { OnBoosterClick(Booster(1)); }

void MainMenuWindow::OnBoosterClick(const std::shared_ptr<BoosterStaticData>& booster) {
  // Kept in a member because the reward callback takes no argument. It is set before the null
  // test, so a missing booster also clears an earlier choice.
  _currentBooster = booster;
  if (!booster) return;
  Registry().GetManager<RewardedManager>()->Offer(booster->Ident + "_booster", this, [this] { OnBoosterRewardedShown(); });
}

// Runs from the callback given to Offer, so _currentBooster is the one last clicked. Hiding both
// buttons matches what UpdateBoosterButton does when the menu is next opened with a booster
// active.
void MainMenuWindow::OnBoosterRewardedShown() {
  Registry().GetManager<SampleSceneBoosterManager>()->ActivateBooster(_currentBooster);
  HideBoosterButtons();
}

void MainMenuWindow::HideBoosterButtons() {
  HideBoosterButton(Booster(0));
  HideBoosterButton(Booster(1));
}

void MainMenuWindow::HideBoosterButton(const std::shared_ptr<BoosterStaticData>& booster) {
  if (booster) SetPartActive(booster->Ident + "BoosterButton", false);
}

void MainMenuWindow::OnUserNameInputFieldChanged(const std::string& value) { God().SetName(value); }

// While the name is being edited the raycaster is off, so taps do not reach the menu's buttons.
// Deselecting must turn it on again, or the menu would stay deaf to them.
void MainMenuWindow::OnUserNameInputFieldSelected(const std::string&) { StopInteract(); }
void MainMenuWindow::OnUserNameInputFieldDeselected(const std::string&) { StartInteract(); }

void MainMenuWindow::StopInteract() {
  if (auto* raycaster = gameObject()->GetComponentInChildren<engine::ui::GraphicRaycaster>()) raycaster->SetEnabled(false);
}

void MainMenuWindow::StartInteract() {
  if (auto* raycaster = gameObject()->GetComponentInChildren<engine::ui::GraphicRaycaster>()) raycaster->SetEnabled(true);
}

}  // namespace game
