#include "core/managers/ServerManager.h"

#include "core/analytics/AnalyticsManager.h"
#include "core/data/dynamic/DynamicDataContainer.h"
#include "core/data/static/StaticDataContainer.h"
#include "core/managers/GameManager.h"
#include "core/managers/UserPrefs.h"
#include "core/utils/TimeUtils.h"
#include "engine/platform/BoundedJson.h"
#include "engine/platform/Log.h"

namespace core {

namespace {

// Long problem lists (a badly damaged file) are cut for the log; the text itself is kept whole.
constexpr size_t MAX_PROBLEMS_IN_LOG = 600;

}  // namespace

void ServerManager::Awake() {
  GameManager* registry = GameManager::instance();
  // On this path _data stays null and nothing is subscribed. The load and save methods dereference
  // _data, so they depend on Awake having got past this point.
  if (!registry) {
    engine::Log::Error("ServerManager: no manager registry, player data not loaded");
    return;
  }
  _data = registry->GetManager<DynamicDataContainer>();
  if (registry->HasManager<StaticDataContainer>()) _data->SetStaticData(registry->GetManager<StaticDataContainer>());

  // Listeners first, so that what first and run initialisation change is written at once.
  _data->Chests.ChestsDataChangedEvent.Subscribe(this, [this] { SaveChests(); });
  LoadChests();
  _data->God().UserDataChangedEvent.Subscribe(this, [this] { SaveUser(); });
  _data->God().Statistics().DataChangedEvent.Subscribe(this, [this] { SaveUser(); });
  LoadUser();
  _data->Privacy.OnChanged.Subscribe(this, [this] { SavePrivacy(); });
  LoadPrivacy();
}

void ServerManager::LoadUser() {
  const bool stored = engine::Prefs::HasKey(UserPrefs::God);
  if (!Load(UserPrefs::God, _data->God())) {
    if (stored) {
      // The record is lost but the installation is not: the player starts anew, with the
      // first-start bundles, and stays registered.
      engine::Log::Warning("ServerManager: the player record could not be read; starting as a new player "
                           "who keeps the registration");
      _data->ForgetFirstInitChests();
      _data->FirstInit();
    } else {
      _data->FirstInit();
      ReportRegistration();
    }
  }
  _data->Init();
  _userLoaded = true;
  OnUserLoaded.Invoke();
}

void ServerManager::ReportRegistration() {
  // The analytics manager is registered before us; a registry without one (a trimmed boot)
  // loses only the report.
  GameManager* registry = GameManager::instance();
  if (registry && registry->HasManager<AnalyticsManager>()) {
    registry->GetManager<AnalyticsManager>()->SendRegistrationCompleted();
    return;
  }
  engine::Log::Warning("ServerManager: no analytics manager, registration not reported");
}

void ServerManager::LoadChests() { Load(UserPrefs::Chests, _data->Chests); }

void ServerManager::LoadPrivacy() { Load(UserPrefs::Privacy, _data->Privacy); }

template <class Record>
void ServerManager::Write(const std::string& key, const Record& record) {
  const std::string text = Save(key, record);
  engine::Log::Debug("ServerManager.Save " + key + " " + engine::Log::Shortened(text));
  Save();
}

void ServerManager::SaveUser() { Write(UserPrefs::God, _data->God()); }

void ServerManager::SaveChests() { Write(UserPrefs::Chests, _data->Chests); }

void ServerManager::SavePrivacy() { Write(UserPrefs::Privacy, _data->Privacy); }

void ServerManager::Save() {
  // Cancelling first restarts the delay, so a burst ends in one flush: saves at 0, 0.05 and 0.08 s
  // lead to one at about 0.18 s.
  CancelInvoke(FORCE_SAVE);
  Invoke(FORCE_SAVE, SAVE_DELAY, [this] { ForceSave(); });
  _flushPending = true;
}

void ServerManager::ForceSave() {
  // A direct call also drops the scheduled one, which would otherwise flush a second time.
  CancelInvoke(FORCE_SAVE);
  _flushPending = false;
  engine::Prefs::Save();
  engine::Log::Info("ServerManager.ForceSave");
}

void ServerManager::ClearAll() { engine::Prefs::DeleteAll(); }

void ServerManager::OnApplicationPause(bool paused) {
  // A paused app may be killed without another frame.
  if (paused && _flushPending) ForceSave();
}

void ServerManager::OnDestroy() {
  if (_flushPending) ForceSave();
}

std::optional<std::string> ServerManager::StoredText(const std::string& key) {
  if (!engine::Prefs::HasKey(key)) return std::nullopt;
  // A string can't hold this and still be a record, so it marks "not a string".
  static const std::string NOT_A_STRING = "\x01";
  std::string text = engine::Prefs::GetString(key, NOT_A_STRING);
  if (text != NOT_A_STRING) return text;
  const nlohmann::json store = engine::BoundedJson::Parse(engine::Prefs::Store().Serialize());
  if (store.is_object() && store.contains(key))
    return store[key].dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return text;
}

void ServerManager::KeepAside(const std::string& key, const std::string& text, const std::string& problems,
                              bool loaded) {
  const std::string base = key + CORRUPT_SUFFIX + std::to_string(TimeUtils::EpochNow());
  std::string aside = base;
  // Two copies made in the same second share a base key, so a free one is sought in the order
  // base, base-1, base-2.
  for (int n = 1; engine::Prefs::HasKey(aside); ++n) aside = base + "-" + std::to_string(n);
  engine::Prefs::SetString(aside, text);

  std::string why = problems;
  if (why.size() > MAX_PROBLEMS_IN_LOG) why = why.substr(0, MAX_PROBLEMS_IN_LOG) + "...";
  engine::Log::Error("ServerManager: stored \"" + key + "\": " + why + "; kept the stored text as \"" + aside +
                     "\" and " + (loaded ? "loaded the rest" : "went on as if nothing were stored"));
  Save();
}

}  // namespace core
