/*
 * Tries to show an ad some time after each explosion and holds the game still meanwhile. The
 * delayed attempt passes the match rules first, then the ads manager's, and only then subscribes
 * to the ad's two outcomes. _shownToken doubles as the "ad is up" flag: it is set by that
 * subscription and cleared by DropAdListeners. Both outcomes drop the listeners and let time run
 * again. The match, bomb, ads and slow motion managers have to be registered, as they are used
 * without a null check.
 */
#include "game/managers/SampleSceneInterstitialManager.h"

#include "core/ads/AdsManager.h"
#include "core/analytics/VelmoIntegrationManager.h"
#include "core/managers/GameManager.h"
#include "core/managers/SlowMotionManager.h"
#include "engine/time/Time.h"
#include "game/data/GameStaticDataContainer.h"
#include "game/managers/SampleSceneBombManager.h"
#include "game/managers/SampleSceneManager.h"

namespace game {

namespace {
core::GameManager& Registry() { return *core::GameManager::instance(); }
core::AdsManager& Ads() { return *Registry().GetManager<core::AdsManager>(); }
SampleSceneManager& Match() { return *Registry().GetManager<SampleSceneManager>(); }
SampleSceneBombManager& Bombs() { return *Registry().GetManager<SampleSceneBombManager>(); }
const GameParamsStaticData& Params() { return Registry().GetManager<GameStaticDataContainer>()->GameParams; }
// Analytics is optional: this gives null when the manager is not registered, and callers test for
// it.
core::VelmoIntegrationManager* Publisher() {
  return Registry().HasManager<core::VelmoIntegrationManager>() ? Registry().GetManager<core::VelmoIntegrationManager>()
                                                                : nullptr;
}
}  // namespace

void SampleSceneInterstitialManager::Init() {
  // Counts from scene set-up until MatchStarted sets the real start.
  _matchStartTime = float(engine::Time::time());
  _matchStartedToken = Match().MatchStarted.Subscribe(this, [this] { OnMatchStarted(); });
  _bombExplodedToken = Bombs().BombExploded.Subscribe(this, [this] { OnBombExploded(); });
}

void SampleSceneInterstitialManager::Release() {
  if (_matchStartedToken) Match().MatchStarted.Unsubscribe(_matchStartedToken);
  if (_bombExplodedToken) Bombs().BombExploded.Unsubscribe(_bombExplodedToken);
  _matchStartedToken = _bombExplodedToken = 0;
  DropAdListeners();
  // An attempt still waiting out its delay must not run once the scene is released.
  CancelInvoke(SHOW_INTERSTITIAL);
  // Leaving the scene while an ad is up would otherwise leave game time stopped.
  ResumeAll();
}

void SampleSceneInterstitialManager::OnMatchStarted() { _matchStartTime = float(engine::Time::time()); }

void SampleSceneInterstitialManager::OnBombExploded() {
  // Each explosion schedules its own attempt; the ads manager's interval turns away the later ones.
  Invoke(SHOW_INTERSTITIAL, Params().InterstitialInMatchAfterExplosionDelay, [this] { ShowInterstitial(); });
}

bool SampleSceneInterstitialManager::InMatchRulesAllow() const {
  SampleSceneManager& match = Match();
  Character* user = match.UserCharacter();
  if (!user) return false;
  if (Bombs().CurrentCharacter() == user) return false;
  if (match.Characters().size() < 2) return false;
  // The limit is inclusive: a match started at 100 with a delay of 20 allows an ad from 120 on.
  return engine::Time::time() - _matchStartTime >= Params().InterstialInMatchAfterStartMatchDelay;
}

void SampleSceneInterstitialManager::ShowInterstitial() {
  // A second attempt during an ad would overwrite the tokens, and the first pair of listeners
  // could no longer be removed.
  if (IsShowing()) return;
  if (!Match().CanShowInterstitial() || !InMatchRulesAllow()) return;
  core::AdsManager& ads = Ads();
  if (!ads.CanRequestInterstitial()) return;
  core::VelmoIntegrationManager* publisher = Publisher();
  // Reached only when the other rules have passed, so "not available" is reported for a missing ad
  // and not for one the rules turned down.
  if (!ads.CanShowInterstitial()) {
    if (publisher) publisher->InterstitialNotAvailable(INTERSTITIAL_PLACEMENT);
    return;
  }
  _shownToken = ads.OnInterstitialShown.Subscribe(this, [this] { OnInterstitialShown(); });
  _failedToken = ads.OnInterstitialFailedToDisplay.Subscribe(this, [this] { OnInterstitialFailedToDisplay(); });
  if (publisher) {
    publisher->InterstitialAvailable(INTERSTITIAL_PLACEMENT);
    publisher->InterstitialShow(INTERSTITIAL_PLACEMENT);
  }
  ads.ShowInterstitial();
  StopAll();
}

void SampleSceneInterstitialManager::OnInterstitialShown() {
  // Clearing the tokens also makes IsShowing() false, so a later explosion can try again.
  DropAdListeners();
  if (core::VelmoIntegrationManager* publisher = Publisher()) publisher->InterstitialShown(INTERSTITIAL_PLACEMENT);
  ResumeAll();
}

// The network could not put the ad on screen, so no close will come: the match goes on.
void SampleSceneInterstitialManager::OnInterstitialFailedToDisplay() {
  DropAdListeners();
  ResumeAll();
}

// A zero token means no subscription, so this may be called with no ad pending, as Release does.
void SampleSceneInterstitialManager::DropAdListeners() {
  core::AdsManager& ads = Ads();
  if (_shownToken) ads.OnInterstitialShown.Unsubscribe(_shownToken);
  if (_failedToken) ads.OnInterstitialFailedToDisplay.Unsubscribe(_failedToken);
  _shownToken = _failedToken = 0;
}

void SampleSceneInterstitialManager::StopAll() { Registry().GetManager<core::SlowMotionManager>()->FullStop(0); }

void SampleSceneInterstitialManager::ResumeAll() {
  Registry().GetManager<core::SlowMotionManager>()->DisableSlowMotion(0);
}

}  // namespace game
