/*
 * Ties the game's UI component classes, and the members that may be set from data, to string names
 * in the engine's shared component registry. Each Register call names one class, and the Field and
 * Custom calls chained to it name that class's members.
 */
#include "game/ui/GameUiComponents.h"

#include "core/vibro/VibroTypeField.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/Joystick.h"
#include "game/ui/BombTargetIndicator.h"
#include "game/ui/CanvasSafeAreaResizer.h"
#include "game/ui/JoystickView.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/NoInternetWindow.h"
#include "game/ui/RateUsWindow.h"
#include "game/ui/RewardedWindow.h"
#include "game/ui/OffscreenIndicator.h"
#include "game/ui/PlaceItem.h"
#include "game/ui/RatingContainer.h"
#include "game/ui/ResourceCounter.h"
#include "game/ui/ResultWindow.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/ShopItem.h"
#include "game/ui/ShopWindow.h"
#include "game/ui/StartWindow.h"
#include "game/ui/TargetIndicator.h"
#include "game/ui/ThreatHud.h"
#include "game/ui/TutorialWindow.h"
#include "game/ui/VibrationButton.h"
#include "game/ui/WaitingPlayersWindow.h"

namespace game {

// The strings are separate from the C++ identifiers: when a class or member is renamed, its string
// has to stay, or the templates that use it must change too. A new component needs its include
// above and a Register call here before templates can name it.
void RegisterGameUiComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  r.Register<MainMenuWindow>("MainMenuWindow");
  r.Register<ResultWindow>("ResultWindow");
  r.Register<RatingContainer>("RatingContainer");
  r.Register<PlaceItem>("PlaceItem");
  r.Register<ShopWindow>("ShopWindow");
  r.Register<ShopItem>("ShopItem");
  r.Register<SettingsWindow>("SettingsWindow");
  r.Register<NoInternetWindow>("NoInternetWindow");
  r.Register<RewardedWindow>("RewardedWindow");
  r.Register<RateUsWindow>("RateUsWindow");
  r.Register<StartWindow>("StartWindow");
  r.Register<WaitingPlayersWindow>("WaitingPlayersWindow");
  r.Register<TutorialWindow>("TutorialWindow");
  // LastSafeArea is public as well but is not bound, so only the panel is named in data.
  r.Register<CanvasSafeAreaResizer>("CanvasSafeAreaResizer").Field("Panel", &CanvasSafeAreaResizer::Panel);
  r.Register<ResourceCounter>("ResourceCounter")
      .Field("Field", &ResourceCounter::Field)
      .Field("ResourceIdent", &ResourceCounter::ResourceIdent, std::string())
      .Field("HideOnZero", &ResourceCounter::HideOnZero);
  r.Register<TargetIndicator>("TargetIndicator")
      .Field("Target", &TargetIndicator::Target)
      .Field("Indicator", &TargetIndicator::Indicator)
      .Field("EdgeBuffer", &TargetIndicator::EdgeBuffer, 50.f);
  // Has no fields because its owner and target are private and given at run time through SetOwner
  // and SetTarget, each of which calls Follow at once.
  r.Register<OffscreenIndicator>("OffscreenIndicator");
  r.Register<BombTargetIndicator>("BombTargetIndicator").Field("Fill", &BombTargetIndicator::Fill);
  r.Register<ThreatHud>("ThreatHud")
      .Field("CarrierPointer", &ThreatHud::CarrierPointer)
      .Field("PlayerPointer", &ThreatHud::PlayerPointer)
      .Field("Pulse", &ThreatHud::Pulse);
  // VibroType goes through its own reader instead of a plain member binding. The reader gets `err`
  // to fill, and its result is handed back to the registry as the outcome of the field.
  r.Register<VibrationButton>("VibrationButton")
      .Custom("VibroType", [](VibrationButton& v, const nlohmann::json& j, const engine::LoadContext&, std::string& err) {
        return core::VibroTypeField::Read(j, v.VibroType, err);
      });
  // Without Source the view does nothing in LateUpdate. Base and Knob may each be left out, but
  // the joystick learns the canvas scale through Base, so a view with only a knob never passes it
  // on.
  r.Register<JoystickView>("JoystickView")
      .Field("Source", &JoystickView::Source)
      .Field("Base", &JoystickView::Base)
      .Field("Knob", &JoystickView::Knob);
}

}  // namespace game
