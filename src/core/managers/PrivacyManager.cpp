/*
 * Answers whether consent is given and asks for it when it is not. Check and Accept raise the same
 * event, so a listener needs one path for stored and fresh consent. Awake fetches the parameters
 * and player data that the other methods use without a null check, so it has to run first.
 */
#include "core/managers/PrivacyManager.h"

#include "core/data/dynamic/DynamicDataContainer.h"
#include "core/data/static/StaticDataContainer.h"
#include "core/managers/GameManager.h"
#include "core/ui/GDPRWindow.h"
#include "core/ui/UiManager.h"
#include "engine/platform/Log.h"
#include "engine/platform/Os.h"

namespace core {

void PrivacyManager::Awake() {
  GameManager* registry = GameManager::instance();
  _params = &registry->GetManager<StaticDataContainer>()->PrivacyParams;
  _data = registry->GetManager<DynamicDataContainer>();
  // Replaces an opener set earlier, so a custom one has to be given after Awake.
  _openConsentWindow = &PrivacyManager::OpenConsentWindow;
}

bool PrivacyManager::OpenConsentWindow() {
  GameManager* registry = GameManager::instance();
  if (!registry->HasManager<UiManager>()) {
    engine::Log::Warning("PrivacyManager: no window manager to ask for consent");
    return false;
  }
  return registry->GetManager<UiManager>()->OpenWindow<GDPRWindow>() != nullptr;
}

bool PrivacyManager::Accepted() const {
  return !_params->Enabled || _data->Privacy.Status() == PrivacyStatus::Accepted;
}

void PrivacyManager::Check() {
  if (Accepted()) {
    OnChanged.Invoke();
  } else {
    // An empty opener, or one that returns false, leaves the flag false.
    _asking = _openConsentWindow && _openConsentWindow();
  }
}

void PrivacyManager::OpenPrivacyPolicy() const { engine::Os::OpenUrl(_params->PrivacyPolicyURL); }

void PrivacyManager::OpenTermsOfService() const { engine::Os::OpenUrl(_params->TermsOfServiceURL); }

void PrivacyManager::Accept() {
  // Cleared before the event, so listeners no longer see the question as open.
  _asking = false;
  _data->Privacy.SetStatus(PrivacyStatus::Accepted);
  OnChanged.Invoke();
}

}  // namespace core
