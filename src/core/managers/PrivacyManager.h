#pragma once
#include <functional>

#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"

namespace core {

class DynamicDataContainer;
class PrivacyParamsStaticData;

// Whether the player accepted the privacy terms, and the consent loop around it: Check() either
// confirms at once (OnChanged) or opens the consent window, whose accept button calls Accept().
// With the consent flow switched off in the static data the player counts as having accepted.
class PrivacyManager : public engine::Component, public IBaseManager {
 public:
  // Acceptance was recorded or confirmed.
  engine::Event<> OnChanged;

  bool Accepted() const;
  void Check();
  void Accept();
  // Between a Check() that asked for the consent window and the player's answer.
  bool IsAsking() const { return _asking; }
  // The documents, in the system's browser.
  void OpenPrivacyPolicy() const;
  void OpenTermsOfService() const;

  // How Check() asks; by default it opens GDPRWindow through the window manager. False when the
  // question could not be put (the player is then not counted as being asked).
  void SetConsentWindowOpener(std::function<bool()> opener) { _openConsentWindow = std::move(opener); }

  void Awake() override;

 private:
  static bool OpenConsentWindow();

  const PrivacyParamsStaticData* _params = nullptr;
  DynamicDataContainer* _data = nullptr;
  std::function<bool()> _openConsentWindow;
  bool _asking = false;
};

}  // namespace core
