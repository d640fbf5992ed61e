#pragma once
#include <optional>
#include <string>

#include "core/data/StoredRecord.h"
#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/platform/PreferenceStore.h"

namespace core {

class DynamicDataContainer;

// Keeps the player's records in the preference store. At creation (inside its registration) it
// loads the chest bookkeeping, the player record (or first-initialises it) and the consent state,
// and from then on writes a record whenever that record raises its change event. Writes are
// immediate; the flush to disk follows SAVE_DELAY seconds of game time after the last write, and
// a pending flush is done at once when the application is paused or the manager goes away, so a
// quick quit loses nothing.
//
// Stored text that cannot be read is never dropped: it is copied to "<key>.corrupt-<unix time>",
// one line is logged, and loading goes on as if nothing were stored (unreadable text) or with the
// members that could be read (members of the wrong type keep their values); the record is then
// stored as it stands, so it is set aside once. A player record that is stored but unreadable
// starts a new player who keeps the registration (first-start bundles again, no second report).
class ServerManager : public engine::Component, public IBaseManager {
 public:
  static constexpr double SAVE_DELAY = 0.1;
  static constexpr const char* FORCE_SAVE = "ForceSave";
  static constexpr const char* CORRUPT_SUFFIX = ".corrupt-";

  // Raised once, when the player record is ready (loaded or first-initialised, then
  // run-initialised).
  engine::Event<> OnUserLoaded;
  bool UserLoaded() const { return _userLoaded; }

  // Overwrites the record's stored fields from the text under `key`; false when nothing usable
  // is stored there. See the class comment for unreadable text.
  template <class Record>
  bool Load(const std::string& key, Record& record);
  // Stores the record under `key` without scheduling a flush; answers the stored text.
  template <class Record>
  std::string Save(const std::string& key, const Record& record);

  // Debounced flush: (re)schedules ForceSave SAVE_DELAY seconds from now.
  void Save();
  // Flushes the store now and logs "ServerManager.ForceSave".
  void ForceSave();

  void SaveUser();
  void SaveChests();
  void SavePrivacy();
  void LoadUser();
  void LoadChests();
  void LoadPrivacy();

  // Deletes every key of the store (no flush).
  void ClearAll();

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  // The text under `key`, none when the key is absent. A value that is not a string reads as
  // its JSON form.
  static std::optional<std::string> StoredText(const std::string& key);
  // A new player record: tells analytics a registration completed.
  static void ReportRegistration();
  void KeepAside(const std::string& key, const std::string& text, const std::string& problems, bool loaded);
  template <class Record>
  void Write(const std::string& key, const Record& record);

  DynamicDataContainer* _data = nullptr;
  bool _userLoaded = false;
  bool _flushPending = false;
};

template <class Record>
bool ServerManager::Load(const std::string& key, Record& record) {
  const std::optional<std::string> text = StoredText(key);
  if (!text) return false;
  const StoredRecord::Result result = StoredRecord::Read(*text, record, key);
  if (result.outcome == StoredRecord::Outcome::Loaded) return true;
  const bool loaded = result.outcome == StoredRecord::Outcome::LoadedWithProblems;
  KeepAside(key, *text, result.problems, loaded);
  // Repaired once: the record as it now stands replaces the bad text, so the next start reads
  // it cleanly instead of setting the same text aside again.
  Save(key, record);
  return loaded;
}

template <class Record>
std::string ServerManager::Save(const std::string& key, const Record& record) {
  std::string text = StoredRecord::Write(record);
  engine::Prefs::SetString(key, text);
  return text;
}

}  // namespace core
