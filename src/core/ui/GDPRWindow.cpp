/*
 * Asks the player for privacy consent. The two document buttons and the accept button hand their
 * clicks to PrivacyManager, and the exit button quits the application. Init needs the registry to
 * hold StaticDataContainer and LocalizationManager already, since it copies the document addresses
 * from one to the other.
 */
#include "core/ui/GDPRWindow.h"

#include "core/data/static/StaticDataContainer.h"
#include "core/managers/GameManager.h"
#include "core/managers/LocalizationManager.h"
#include "core/managers/PrivacyManager.h"
#include "engine/time/Time.h"

namespace core {

void GDPRWindow::Init() {
  GameManager* registry = GameManager::instance();
  const PrivacyParamsStaticData& params = registry->GetManager<StaticDataContainer>()->PrivacyParams;
  auto* localization = registry->GetManager<LocalizationManager>();
  localization->SetParameter("privacy_policy_link", params.PrivacyPolicyURL);
  localization->SetParameter("terms_of_service_link", params.TermsOfServiceURL);
  AddClick("PrivacyPolicyButton", [this] { OnPrivacyPolicyButtonClick(); }, false);
  AddClick("TermsOfServiceButton", [this] { OnTermsOfServiceButtonClick(); }, false);
  AddClick("ExitButton", [this] { OnExitButtonClick(); }, false);
  // The only required button here: if its part is missing, a warning is logged.
  AddClick("AcceptButton", [this] { OnAcceptButtonClick(); });
}

void GDPRWindow::OnPrivacyPolicyButtonClick() {
  GameManager::instance()->GetManager<PrivacyManager>()->OpenPrivacyPolicy();
}

void GDPRWindow::OnTermsOfServiceButtonClick() {
  GameManager::instance()->GetManager<PrivacyManager>()->OpenTermsOfService();
}

void GDPRWindow::OnExitButtonClick() { engine::Application::Quit(); }

void GDPRWindow::OnAcceptButtonClick() {
  // Accept comes before Close, so OnClosed listeners run after the consent was passed on.
  GameManager::instance()->GetManager<PrivacyManager>()->Accept();
  Close();
}

}  // namespace core
