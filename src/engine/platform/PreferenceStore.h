#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Key-value store for the player's data and settings, kept as one JSON object in one file.
//
// Values keep their type: a key written with SetInt answers GetInt, and GetFloat/GetString on it
// answer their default (as does any getter on a key of another type). Strings are UTF-8; bytes
// that are not valid UTF-8 are written as U+FFFD.
//
// Writes change memory only; Save() flushes. A flush never leaves a torn file: it writes a temp
// file beside the store, fsyncs it, renames it over the old file and fsyncs the dir, so after a
// crash the file holds either the previous or the new contents.
//
// A store file that is not a JSON object is moved aside to "<file>.corrupt-<unix time>" (one log
// line names both paths) and the store starts empty.
//
// Main thread only.
class PreferenceStore {
 public:
  // Memory only until Bind.
  PreferenceStore() = default;
  explicit PreferenceStore(const std::string& path) { Bind(path); }

  // Drops the current contents and loads `path` (a missing file is an empty store).
  void Bind(const std::string& path);
  const std::string& path() const { return _path; }

  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetString(const std::string& key, const std::string& value);
  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  float GetFloat(const std::string& key, float defaultValue = 0.f) const;
  // NaN and infinities have no JSON form: they are logged and not stored.
  void SetFloat(const std::string& key, float value);

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Flushes to the bound file; false (with one log line) when it could not be written, in which
  // case the old file is left as it was. True without a file when nothing is bound.
  bool Save();
  // Runs after every successful flush, once the new file is in place; a platform whose files
  // live in memory until synced (the browser's storage) persists them here.
  static void SetAfterFlush(std::function<void(const std::string& path)> hook);

  // The store as it would be written.
  std::string Serialize() const;

 private:
  void Load();
  void SetAside(const std::string& reason);

  std::string _path;
  nlohmann::json _values = nlohmann::json::object();
};

// The game's preference store: one store bound to <data dir>/prefs.json on first use, unless
// Bind chose another file first (tests bind their own).
class Prefs {
 public:
  static PreferenceStore& Store();
  static void Bind(const std::string& path);

  static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
    return Store().GetString(key, defaultValue);
  }
  static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
  static int GetInt(const std::string& key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
  static float GetFloat(const std::string& key, float defaultValue = 0.f) {
    return Store().GetFloat(key, defaultValue);
  }
  static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
  static bool HasKey(const std::string& key) { return Store().HasKey(key); }
  static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static bool Save() { return Store().Save(); }

  static constexpr const char* DEFAULT_FILE_NAME = "prefs.json";
};

}  // namespace engine
