/*
 * Runs a house-ad network inside the process: it fakes loads, shows and banner refreshes, and
 * reports them through events. A request changes state at once and puts its callback in _pending
 * with a due time; Update fires what is due, earliest first. EnsureDispatcher puts a component
 * into the running world that drives Update, beside the screen that shows the ads. Fullscreen
 * units go from Load to FinishLoad to Show, whose countdown ends in CompleteCountdown and Hide,
 * while banners reload themselves through LoadBanner. Loads need a finished InitializeSdk, which
 * in turn needs SetSdkKey first.
 */
#include "engine/sdk/AdMediation.h"

#include <algorithm>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/sdk/AdMediationDispatcher.h"
#include "engine/sdk/HouseAdScreen.h"
#include "engine/time/Time.h"

namespace engine::sdk {

AdMediation* AdMediation::_current = nullptr;

namespace {

constexpr const char* NETWORK_NAME = "HouseAds";
// Stands in when the settings' Seed is 0, so unseeded runs all repeat the same sequence of draws.
constexpr std::uint64_t DEFAULT_SEED = 0x853c49e6748fea9bULL;

// Enough of a key to tell two apart in a log, never the key itself.
std::string Masked(const std::string& key) {
  // At most a quarter of the key is shown, capped at 4: a 20-character key shows 4, an 8-character
  // one 2, and one of 3 or fewer none.
  const size_t shown = std::min<size_t>(4, key.size() / 4);
  return key.substr(0, shown) + "… (" + std::to_string(key.size()) + " characters)";
}

const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Banner: return "banner";
  }
  return "?";
}

}  // namespace

// _previous takes the old _current before the body replaces it, so instances nest like a stack.
// _rng reads the member _settings, since the parameter has already been moved from by then.
AdMediation::AdMediation(AdNetworkSettings settings, Clock clock)
    : _previous(_current),
      _settings(std::move(settings)),
      _clock(std::move(clock)),
      _rng(_settings.Seed ? _settings.Seed : DEFAULT_SEED) {
  _current = this;
}

// Both components hold a raw pointer to this object, so each is detached before its objects are
// destroyed; a late frame then finds null instead of a dead SDK.
AdMediation::~AdMediation() {
  if (HouseAdScreen* screen = _screen.Get()) {
    screen->Detach();
    if (GameObject* shown = screen->Screen()) Object::Destroy(shown);
  }
  if (AdMediationDispatcher* dispatcher = _dispatcher.Get()) {
    dispatcher->Detach();
    Object::Destroy(dispatcher->gameObject());
  }
  if (_current == this) _current = _previous;
}

// A live instance wins over the process's own, which is not even built, nor its settings file
// read, until a call finds no live one.
AdMediation& AdMediation::Current() {
  if (_current) return *_current;
  // Made on first use, so the settings file is read once the data dir is known.
  static AdMediation* process = [] {
    // Never deleted: the world's dispatcher may still point at it while the process exits.
    auto* sdk = new AdMediation(AdNetworkSettings::LoadFromDataDir());
    _current = nullptr;  // the process's own instance never shadows a later one
    return sdk;
  }();
  return *process;
}

// Restarts the draw sequence from the new seed. Callbacks already queued keep their due times, and
// the counts of loads and shows so far carry on, so raising LoadFailures does not start counting
// afresh.
void AdMediation::SetSettings(const AdNetworkSettings& settings) {
  _settings = settings;
  _rng = settings.Seed ? settings.Seed : DEFAULT_SEED;
}

// An injected clock comes first. With neither clock nor world, time stands at 0, so only callbacks
// queued without delay come due.
double AdMediation::Now() const {
  if (_clock) return _clock();
  return World::Current() ? Time::unscaledTime() : 0.0;
}

// The growing order number breaks ties: two callbacks queued at time 5 without delay are both due
// at 5 and fire in the order they were queued.
void AdMediation::Queue(double delay, std::function<void()> fire) {
  _pending.push_back(Pending{Now() + std::max(0.0, delay), _nextOrder++, std::move(fire)});
}

// Does nothing without a world, so each entry point calls it again; until it succeeds, someone
// else has to call Update.
void AdMediation::EnsureDispatcher() {
  if (_dispatcher || !World::Current()) return;
  GameObject* host = GameObject::Create("AdMediation");
  // Callbacks may be due after a scene change, so the object that pumps them has to outlive the
  // scene.
  World::Current()->DontDestroyOnLoad(host);
  _dispatcher = host->AddComponent<AdMediationDispatcher>(this);
  _screen = host->AddComponent<HouseAdScreen>(this);
}

// splitmix64: the network's own sequence, so showing ads never moves the game's generator.
double AdMediation::Draw() {
  // Only the counter is stored; the mixing below works on the copy z.
  std::uint64_t z = (_rng += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  // Keeps the top 53 bits and divides by 2^53, so 1 is never reached: a FillRate of 1 never
  // misses, and a DisplayFailureRate of 0 never fails.
  return double(z >> 11) * (1.0 / 9007199254740992.0);  // [0, 1)
}

// Time and order limit are fixed on entry, so a callback that queues another without delay cannot
// keep this loop running. At time 10, entries due at 9, 8 and 12 fire as 8, then 9, and the last
// one waits.
void AdMediation::Update() {
  const double now = Now();
  const std::uint64_t queuedBefore = _nextOrder;
  for (;;) {
    auto next = _pending.end();
    for (auto it = _pending.begin(); it != _pending.end(); ++it) {
      if (it->order >= queuedBefore || it->due > now) continue;
      if (next == _pending.end() || it->due < next->due || (it->due == next->due && it->order < next->order)) next = it;
    }
    if (next == _pending.end()) return;
    // The callback is moved out and erased before it runs, because it may queue more and so
    // reallocate _pending. For the same reason the search starts over on each pass.
    std::function<void()> fire = std::move(next->fire);
    _pending.erase(next);
    fire();
  }
}

// ---- initialisation

void AdMediation::SetSdkKey(const std::string& sdkKey) { _sdkKey = sdkKey; }

void AdMediation::InitializeSdk() {
  if (_initializing) return;
  if (_initialized) {
    // Late callers (a registry booted again in the same process) hear the configuration too.
    EnsureDispatcher();
    Queue(0, [this] { OnSdkInitialized.Invoke(Configuration()); });
    return;
  }
  if (_sdkKey.empty()) {
    Log::Error("AdMediation: no SDK key set; not initialising");
    return;
  }
  EnsureDispatcher();
  // Set only after the key check, so a call refused for lack of a key can be repeated once the key
  // is there.
  _initializing = true;
  Log::Info("AdMediation: initialising with key " + Masked(_sdkKey));
  Queue(_settings.InitDelay, [this] {
    // Both flags change before the event, so a listener that loads an ad straight away finds the
    // SDK initialised.
    _initializing = false;
    _initialized = true;
    OnSdkInitialized.Invoke(Configuration());
  });
}

SdkConfiguration AdMediation::Configuration() const {
  SdkConfiguration configuration;
  configuration.ConsentState =
      _settings.ConsentApplies ? ConsentDialogState::Applies : ConsentDialogState::DoesNotApply;
  return configuration;
}

// ---- interstitial and rewarded

AdInfo AdMediation::InfoFor(const std::string& adUnitId, AdFormat format, const std::string& placement) const {
  return AdInfo{adUnitId, format, NETWORK_NAME, placement};
}

// Each accepted request is answered by a queued event: failure before initialisation, loaded again
// if an ad is waiting, otherwise whatever FinishLoad decides after LoadDelay. An early failure
// leaves the unit idle, so the caller can simply load again.
void AdMediation::Load(const std::string& adUnitId, AdFormat format) {
  if (adUnitId.empty()) {
    Log::Warning(std::string("AdMediation: ") + FormatName(format) + " load without an ad unit");
    return;
  }
  EnsureDispatcher();
  Unit& unit = _units[adUnitId];
  unit.format = format;
  ++unit.loadRequests;
  if (!_initialized) {
    Queue(0, [this, adUnitId, format] {
      const AdError error{AdError::NOT_INITIALIZED, "SDK not initialised"};
      (format == AdFormat::Rewarded ? OnRewardedLoadFailed : OnInterstitialLoadFailed).Invoke(adUnitId, error);
    });
    return;
  }
  if (unit.ready) {
    // Already there: say so again, so a caller that came late (a registry booted anew) hears it.
    Queue(0, [this, adUnitId, format] {
      (format == AdFormat::Rewarded ? OnRewardedLoaded : OnInterstitialLoaded).Invoke(adUnitId, InfoFor(adUnitId, format));
    });
    return;
  }
  // A second request during a load gets no callback of its own; the event from FinishLoad answers
  // both.
  if (unit.loading) return;
  unit.loading = true;
  Queue(_settings.LoadDelay, [this, adUnitId, format] { FinishLoad(adUnitId, format); });
}

// Scripted failures come first and use no draw. With LoadFailures 2 and FillRate 0.8, a unit's
// loads 1 and 2 give a network error; load 3 draws, and 0.85 means no fill while 0.3 brings an ad.
std::optional<AdError> AdMediation::LoadOutcome(Unit& unit) {
  ++unit.loadsDone;
  if (unit.loadsDone <= _settings.LoadFailures) return AdError{AdError::NETWORK_ERROR, "network error"};
  if (Draw() >= _settings.FillRate) return AdError{AdError::NO_FILL, "no fill"};
  return std::nullopt;
}

void AdMediation::FinishLoad(const std::string& adUnitId, AdFormat format) {
  Unit& unit = _units[adUnitId];
  // Cleared before any event, so a listener may retry from inside the failure callback; likewise
  // ready is set before the loaded event, so it may show the ad at once.
  unit.loading = false;
  const bool rewarded = format == AdFormat::Rewarded;
  if (std::optional<AdError> error = LoadOutcome(unit)) {
    (rewarded ? OnRewardedLoadFailed : OnInterstitialLoadFailed).Invoke(adUnitId, *error);
    return;
  }
  unit.ready = true;
  (rewarded ? OnRewardedLoaded : OnInterstitialLoaded).Invoke(adUnitId, InfoFor(adUnitId, format));
}

bool AdMediation::IsReady(const std::string& adUnitId, AdFormat format) const {
  auto it = _units.find(adUnitId);
  return it != _units.end() && it->second.format == format && it->second.ready;
}

void AdMediation::FailDisplay(const AdInfo& info, int code, const std::string& message) {
  // Captures copies, as the caller's info and message are gone by the time Update delivers this.
  Queue(0, [this, info, error = AdError{code, message}] {
    auto& event = info.Format == AdFormat::Rewarded ? OnRewardedFailedToDisplay : OnInterstitialFailedToDisplay;
    event.Invoke(info.AdUnitIdentifier, error, info);
  });
}

void AdMediation::Show(const std::string& adUnitId, AdFormat format, const std::string& placement,
                       const std::string& /*customData*/) {
  EnsureDispatcher();
  const AdInfo info = InfoFor(adUnitId, format, placement);
  // Checked before readiness, so a show refused because another ad is up does not use up the
  // waiting one.
  if (_showing) return FailDisplay(info, AdError::FULLSCREEN_AD_ALREADY_SHOWING, "another ad is showing");
  auto it = _units.find(adUnitId);
  if (it == _units.end() || it->second.format != format || !it->second.ready)
    return FailDisplay(info, AdError::AD_NOT_READY, "ad not ready");
  it->second.ready = false;  // a shown ad is used up, whatever happens next
  // Counts shows of all units together, and only those that got past the checks above. With
  // DisplayFailures 1 the first such show fails without a draw, and the second is left to
  // DisplayFailureRate.
  ++_showsRequested;
  if (_showsRequested <= _settings.DisplayFailures || Draw() < _settings.DisplayFailureRate)
    return FailDisplay(info, AdError::DISPLAY_FAILED, "display failed");

  const bool rewarded = format == AdFormat::Rewarded;
  const double duration = rewarded ? _settings.RewardedDuration : _settings.InterstitialDuration;
  Showing showing;
  showing.state = FullscreenAdState{format, adUnitId, duration, duration, false, rewarded};
  showing.info = info;
  showing.startTime = Now();
  showing.id = ++_nextShowId;
  // Takes effect now, before the displayed event, so a second Show in the same frame is already
  // refused.
  _showing = showing;
  Queue(0, [this, info] {
    (info.Format == AdFormat::Rewarded ? OnRewardedDisplayed : OnInterstitialDisplayed)
        .Invoke(info.AdUnitIdentifier, info);
  });
  // Queued after the displayed event, so that event still comes first when the duration is 0.
  Queue(duration, [this, id = showing.id] { CompleteCountdown(id); });
}

void AdMediation::CompleteCountdown(std::uint64_t showId) {
  // A countdown cannot be taken back from the queue. If show 1 was closed early and show 2 is up,
  // the ids differ and the old countdown is dropped.
  if (!_showing || _showing->id != showId) return;
  _showing->countdownDone = true;
  _showing->state.Closable = true;
  if (_showing->state.Format == AdFormat::Rewarded) {
    _showing->state.RewardEarned = true;
    // A copy, because a reward listener may call CloseAd, which empties _showing while the event
    // is still running. The check before Hide looks again for the same reason.
    const AdInfo info = _showing->info;
    OnRewardedReceivedReward.Invoke(info.AdUnitIdentifier, AdReward{"reward", 1}, info);
  }
  if (_settings.AutoClose && _showing && _showing->id == showId) Hide();
}

// Callers must make sure an ad is showing. The slot is freed at once, so a new Show is accepted
// before the hidden event goes out, yet its own events queue behind that one.
void AdMediation::Hide() {
  const AdInfo info = _showing->info;
  _showing.reset();
  Queue(0, [this, info] {
    (info.Format == AdFormat::Rewarded ? OnRewardedHidden : OnInterstitialHidden).Invoke(info.AdUnitIdentifier, info);
  });
}

std::optional<FullscreenAdState> AdMediation::ShowingAd() const {
  if (!_showing) return std::nullopt;
  FullscreenAdState state = _showing->state;
  // Started at 100 with 5 seconds to run, an ad has 3 left at 102. The clamp covers the gap
  // between the time running out and Update ending the countdown.
  state.SecondsLeft = _showing->countdownDone ? 0.0 : std::max(0.0, _showing->startTime + state.Duration - Now());
  return state;
}

bool AdMediation::CloseAd() {
  if (!_showing || !_showing->state.Closable) return false;
  Hide();
  return true;
}

void AdMediation::ClickAd() {
  if (!_showing) return;
  // The info is copied now, so the click is still reported if the ad closes before the next
  // update.
  Queue(0, [this, info = _showing->info] {
    (info.Format == AdFormat::Rewarded ? OnRewardedClicked : OnInterstitialClicked).Invoke(info.AdUnitIdentifier, info);
  });
}

int AdMediation::LoadRequests(const std::string& adUnitId) const {
  auto it = _units.find(adUnitId);
  return it == _units.end() ? 0 : it->second.loadRequests;
}

// ---- banner

void AdMediation::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  if (adUnitId.empty()) {
    Log::Warning("AdMediation: banner without an ad unit");
    return;
  }
  EnsureDispatcher();
  BannerUnit& banner = _banners[adUnitId];
  banner.state.Position = position;
  // Creating a banner again only moves it and, if loaded, repeats the loaded event; a second
  // refresh chain would double the reloads.
  if (banner.created) {
    if (banner.state.Loaded)
      Queue(0, [this, adUnitId] { OnBannerLoaded.Invoke(adUnitId, InfoFor(adUnitId, AdFormat::Banner)); });
    return;
  }
  banner.created = true;
  banner.state.AdUnitIdentifier = adUnitId;
  const std::uint64_t generation = ++banner.loadGeneration;
  if (!_initialized) {
    Queue(0, [this, adUnitId] { OnBannerLoadFailed.Invoke(adUnitId, AdError{AdError::NOT_INITIALIZED, "SDK not initialised"}); });
    return;
  }
  Queue(_settings.LoadDelay, [this, adUnitId, generation] { LoadBanner(adUnitId, generation); });
}

// Each run queues the next, after a failure too, so one miss does not stop the refreshing. A
// failed reload leaves Loaded untouched, and the banner keeps the ad it had.
void AdMediation::LoadBanner(const std::string& adUnitId, std::uint64_t generation) {
  auto it = _banners.find(adUnitId);
  if (it == _banners.end() || it->second.loadGeneration != generation) return;
  Unit& unit = _units[adUnitId];
  unit.format = AdFormat::Banner;
  ++unit.loadRequests;
  if (std::optional<AdError> error = LoadOutcome(unit)) {
    OnBannerLoadFailed.Invoke(adUnitId, *error);
  } else {
    it->second.state.Loaded = true;
    ++it->second.state.Refreshes;
    OnBannerLoaded.Invoke(adUnitId, InfoFor(adUnitId, AdFormat::Banner));
  }
  Queue(_settings.BannerRefreshInterval, [this, adUnitId, generation] { LoadBanner(adUnitId, generation); });
}

void AdMediation::SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) {
  auto it = _banners.find(adUnitId);
  if (it == _banners.end()) return Log::Warning("AdMediation: no banner " + adUnitId + " to colour");
  it->second.state.BackgroundColor = color;
}

void AdMediation::UpdateBannerPosition(const std::string& adUnitId, BannerPosition position) {
  auto it = _banners.find(adUnitId);
  if (it == _banners.end()) return Log::Warning("AdMediation: no banner " + adUnitId + " to move");
  it->second.state.Position = position;
}

void AdMediation::ShowBanner(const std::string& adUnitId) {
  auto it = _banners.find(adUnitId);
  if (it == _banners.end()) return Log::Warning("AdMediation: no banner " + adUnitId + " to show");
  // Independent of Loaded: a banner may be shown before its first ad arrives, but ClickBanner
  // ignores it until then.
  it->second.state.Visible = true;
}

void AdMediation::HideBanner(const std::string& adUnitId) {
  auto it = _banners.find(adUnitId);
  if (it == _banners.end()) return;
  it->second.state.Visible = false;
}

std::optional<BannerState> AdMediation::Banner(const std::string& adUnitId) const {
  auto it = _banners.find(adUnitId);
  if (it == _banners.end()) return std::nullopt;
  return it->second.state;
}

std::optional<BannerState> AdMediation::VisibleBanner() const {
  // The map is sorted by id, so of two visible banners the one with the smaller id wins, not the
  // one created first.
  for (const auto& [id, banner] : _banners)
    if (banner.created && banner.state.Visible) return banner.state;
  return std::nullopt;
}

void AdMediation::ClickBanner(const std::string& adUnitId) {
  auto it = _banners.find(adUnitId);
  if (it == _banners.end() || !it->second.state.Visible || !it->second.state.Loaded) return;
  Queue(0, [this, info = InfoFor(adUnitId, AdFormat::Banner)] { OnBannerClicked.Invoke(info.AdUnitIdentifier, info); });
}

}  // namespace engine::sdk
