#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/sdk/AdMediationEvents.h"
#include "engine/sdk/AdNetworkSettings.h"
#include "engine/sdk/BannerPosition.h"
#include "engine/sdk/BannerState.h"
#include "engine/sdk/FullscreenAdState.h"

namespace engine::sdk {

class AdMediationDispatcher;
class HouseAdScreen;

// The ad-mediation SDK: interstitial, rewarded and banner ad units, consent, and their
// callbacks. Ours is a local house-ad network whose behaviour AdNetworkSettings describes.
//
// Callbacks are queued and delivered on the main thread from Update(), which a dispatcher object
// in the running world calls every frame; none fires inside the call that caused it, so a caller
// may finish its own bookkeeping after Show… before it hears back. Times are real seconds and run
// on while the game's time scale is 0.
//
// A show always ends in exactly one of: failed to display; or displayed, then (rewarded, countdown
// complete) received reward, then hidden.
class AdMediation {
 public:
  using Clock = std::function<double()>;  // real seconds, any origin

  // Becomes Current() while it lives. Without a clock it reads the world's real time.
  explicit AdMediation(AdNetworkSettings settings = {}, Clock clock = {});
  ~AdMediation();
  AdMediation(const AdMediation&) = delete;
  AdMediation& operator=(const AdMediation&) = delete;

  // The youngest live instance; without one, the process's own, made on first use from
  // "<data-dir>/ads.json" and the command-line flags.
  static AdMediation& Current();
  // Whether an instance made by someone (not the process's own) is live.
  static bool HasLiveInstance() { return _current != nullptr; }

  const AdNetworkSettings& Settings() const { return _settings; }
  void SetSettings(const AdNetworkSettings& settings);

  // ---- initialisation and consent
  Event<const SdkConfiguration&> OnSdkInitialized;
  void SetSdkKey(const std::string& sdkKey);
  // Starts initialisation once; OnSdkInitialized follows after InitDelay (on a later call, once
  // initialised, at the next update). Without a key nothing starts (logged).
  void InitializeSdk();
  bool IsInitialized() const { return _initialized; }
  void SetHasUserConsent(bool hasUserConsent) { _hasUserConsent = hasUserConsent; }
  bool HasUserConsent() const { return _hasUserConsent; }

  // ---- interstitial
  Event<const std::string&, const AdInfo&> OnInterstitialLoaded;
  Event<const std::string&, const AdError&> OnInterstitialLoadFailed;
  Event<const std::string&, const AdError&, const AdInfo&> OnInterstitialFailedToDisplay;
  Event<const std::string&, const AdInfo&> OnInterstitialDisplayed;
  Event<const std::string&, const AdInfo&> OnInterstitialClicked;
  Event<const std::string&, const AdInfo&> OnInterstitialHidden;
  void LoadInterstitial(const std::string& adUnitId) { Load(adUnitId, AdFormat::Interstitial); }
  bool IsInterstitialReady(const std::string& adUnitId) const { return IsReady(adUnitId, AdFormat::Interstitial); }
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {},
                        const std::string& customData = {}) {
    Show(adUnitId, AdFormat::Interstitial, placement, customData);
  }

  // ---- rewarded
  Event<const std::string&, const AdInfo&> OnRewardedLoaded;
  Event<const std::string&, const AdError&> OnRewardedLoadFailed;
  Event<const std::string&, const AdError&, const AdInfo&> OnRewardedFailedToDisplay;
  Event<const std::string&, const AdInfo&> OnRewardedDisplayed;
  Event<const std::string&, const AdInfo&> OnRewardedClicked;
  Event<const std::string&, const AdInfo&> OnRewardedHidden;
  Event<const std::string&, const AdReward&, const AdInfo&> OnRewardedReceivedReward;
  void LoadRewardedAd(const std::string& adUnitId) { Load(adUnitId, AdFormat::Rewarded); }
  bool IsRewardedAdReady(const std::string& adUnitId) const { return IsReady(adUnitId, AdFormat::Rewarded); }
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                      const std::string& customData = {}) {
    Show(adUnitId, AdFormat::Rewarded, placement, customData);
  }

  // ---- banner: created hidden, loads at once and then refreshes by itself
  Event<const std::string&, const AdInfo&> OnBannerLoaded;
  Event<const std::string&, const AdError&> OnBannerLoadFailed;
  Event<const std::string&, const AdInfo&> OnBannerClicked;
  void CreateBanner(const std::string& adUnitId, BannerPosition position);
  void SetBannerBackgroundColor(const std::string& adUnitId, const Color& color);
  void UpdateBannerPosition(const std::string& adUnitId, BannerPosition position);
  void ShowBanner(const std::string& adUnitId);
  void HideBanner(const std::string& adUnitId);

  // ---- what the screen shows, and the player's hands on it
  std::optional<FullscreenAdState> ShowingAd() const;
  // The close button: ends an interstitial whose countdown is over, or a rewarded ad at any time
  // (before the countdown ends it forfeits the reward). False when there is nothing to close.
  bool CloseAd();
  void ClickAd();
  std::optional<BannerState> Banner(const std::string& adUnitId) const;
  // The first shown banner (the game has one), or none.
  std::optional<BannerState> VisibleBanner() const;
  bool AnyBannerVisible() const { return VisibleBanner().has_value(); }
  void ClickBanner(const std::string& adUnitId);

  // Delivers every callback that is due. Callbacks queued meanwhile wait for the next call.
  void Update();

  // Load requests an ad unit received (also those ignored because one was pending or ready).
  int LoadRequests(const std::string& adUnitId) const;

 private:
  struct Unit {
    AdFormat format = AdFormat::Interstitial;
    bool loading = false;
    bool ready = false;
    int loadRequests = 0;
    int loadsDone = 0;
  };
  struct BannerUnit {
    BannerState state;
    bool created = false;
    std::uint64_t loadGeneration = 0;
  };
  struct Showing {
    FullscreenAdState state;
    AdInfo info;
    double startTime = 0;
    std::uint64_t id = 0;
    bool countdownDone = false;
  };
  struct Pending {
    double due;
    std::uint64_t order;
    std::function<void()> fire;
  };

  double Now() const;
  SdkConfiguration Configuration() const;
  void Queue(double delay, std::function<void()> fire);
  void EnsureDispatcher();
  double Draw();

  void Load(const std::string& adUnitId, AdFormat format);
  void FinishLoad(const std::string& adUnitId, AdFormat format);
  bool IsReady(const std::string& adUnitId, AdFormat format) const;
  void Show(const std::string& adUnitId, AdFormat format, const std::string& placement, const std::string& customData);
  void FailDisplay(const AdInfo& info, int code, const std::string& message);
  void CompleteCountdown(std::uint64_t showId);
  void Hide();
  void LoadBanner(const std::string& adUnitId, std::uint64_t generation);
  AdInfo InfoFor(const std::string& adUnitId, AdFormat format, const std::string& placement = {}) const;
  std::optional<AdError> LoadOutcome(Unit& unit);

  static AdMediation* _current;
  AdMediation* _previous = nullptr;

  AdNetworkSettings _settings;
  Clock _clock;
  std::uint64_t _rng;
  std::string _sdkKey;
  bool _initializing = false;
  bool _initialized = false;
  bool _hasUserConsent = false;
  int _showsRequested = 0;
  std::map<std::string, Unit> _units;
  std::map<std::string, BannerUnit> _banners;
  std::optional<Showing> _showing;
  std::uint64_t _nextShowId = 0;
  std::vector<Pending> _pending;
  std::uint64_t _nextOrder = 0;
  Ref<AdMediationDispatcher> _dispatcher;
  Ref<HouseAdScreen> _screen;
};

}  // namespace engine::sdk
