/*
 * Keeps the player's progress and cosmetic choices, announces changes and converts the record to
 * and from JSON. Setters go through Assign or SetClamped, which store a differing value and then
 * raise UserDataChangedEvent. Selections are held as identifiers and looked up in the static data
 * on each request. Loading fills this class's fields directly instead of through the setters, so
 * those reads raise no event.
 */
#include "game/data/GameUserData.h"

#include <algorithm>
#include <limits>

#include "core/data/JsonFieldReader.h"
#include "core/data/static/StaticDataContainer.h"

namespace game {

// The event comes after the store, so a handler reading the record sees the new value.
template <class T>
void GameUserData::Assign(T& field, const T& value) {
  if (field == value) return;
  field = value;
  UserDataChangedEvent.Invoke();
}

// With 4 stored, passing 4 returns early, while passing -2 stores 0 and raises the event.
void GameUserData::SetClamped(int& field, int value) {
  if (field == value) return;
  field = std::max(value, 0);
  UserDataChangedEvent.Invoke();
}

void GameUserData::SetCurrentLevelIndex(int value) { SetClamped(_currentLevelIndex, value); }
void GameUserData::SetAttemptsCount(int value) { SetClamped(_attemptsCount, value); }

namespace {
// Adding 1 to the largest int is undefined behaviour in C++, so that value comes back unchanged;
// SetClamped then sees no difference and raises no event.
int SaturatingIncrement(int value) { return value < std::numeric_limits<int>::max() ? value + 1 : value; }
}  // namespace

void GameUserData::AdvanceLevel() { SetCurrentLevelIndex(SaturatingIncrement(_currentLevelIndex)); }
void GameUserData::AddAttempt() { SetAttemptsCount(SaturatingIncrement(_attemptsCount)); }
void GameUserData::SetPreviousAttemptWin(bool value) { Assign(_previousAttemptWin, value); }
void GameUserData::SetRegistrationTime(std::uint32_t value) { Assign(_registrationTime, value); }
// Not clamped: DO_NOT_SHOW is -1, and storing it as 0 would make a player who has rated look never
// asked.
void GameUserData::SetRateUsShowTime(int value) { Assign(_rateUsShowTime, value); }
void GameUserData::SetSkinResourceIdent(const std::string& value) { Assign(_skinResourceIdent, value); }
void GameUserData::SetTextSkinResourceIdent(const std::string& value) { Assign(_textSkinResourceIdent, value); }
void GameUserData::SetBombSkinResourceIdent(const std::string& value) { Assign(_bombSkinResourceIdent, value); }
void GameUserData::SetPetSkinResourceIdent(const std::string& value) { Assign(_petSkinResourceIdent, value); }
void GameUserData::SetTrailSkinResourceIdent(const std::string& value) { Assign(_trailSkinResourceIdent, value); }

// Nothing is cached here, so each answer follows the current selection. The static data may be
// absent, hence the check before the lookup.
std::shared_ptr<core::ResourceStaticData> GameUserData::Resolve(const std::string& ident) const {
  if (ident.empty() || !StaticData()) return nullptr;
  return StaticData()->GetResourceByIdent(ident);
}

std::shared_ptr<core::ResourceStaticData> GameUserData::SkinResourceStaticData() const {
  return Resolve(_skinResourceIdent);
}
std::shared_ptr<core::ResourceStaticData> GameUserData::TextSkinResourceStaticData() const {
  return Resolve(_textSkinResourceIdent);
}
std::shared_ptr<core::ResourceStaticData> GameUserData::BombSkinResourceStaticData() const {
  return Resolve(_bombSkinResourceIdent);
}
std::shared_ptr<core::ResourceStaticData> GameUserData::PetSkinResourceStaticData() const {
  return Resolve(_petSkinResourceIdent);
}
std::shared_ptr<core::ResourceStaticData> GameUserData::TrailSkinResourceStaticData() const {
  return Resolve(_trailSkinResourceIdent);
}

// The keys must match those in ReadJson, or saved values would not be found on loading.
nlohmann::ordered_json GameUserData::ToJson() const {
  nlohmann::ordered_json j = UserData::ToJson();
  j["_currentLevelIndex"] = _currentLevelIndex;
  j["_attemptsCount"] = _attemptsCount;
  j["_previousAttemptWin"] = _previousAttemptWin;
  j["_registrationTime"] = _registrationTime;
  j["_rateUsShowTime"] = _rateUsShowTime;
  j["_skinResourceIdent"] = _skinResourceIdent;
  j["_textSkinResourceIdent"] = _textSkinResourceIdent;
  j["_bombSkinResourceIdent"] = _bombSkinResourceIdent;
  j["_petSkinResourceIdent"] = _petSkinResourceIdent;
  j["_trailSkinResourceIdent"] = _trailSkinResourceIdent;
  return j;
}

void GameUserData::ReadSelection(core::JsonFieldReader& reader, const char* member, std::string& field) {
  // No selection is written as "", but null reads as none too.
  if (const nlohmann::json* value = reader.Find(member); value && value->is_null()) {
    // Matters when the field already holds a choice: null replaces it with no selection instead of
    // leaving it in place.
    field.clear();
    return;
  }
  reader.Read(member, field);
}

void GameUserData::ReadCounter(core::JsonFieldReader& reader, const char* member, int& field) {
  // Only a damaged file holds a negative counter; the setters' rule applies.
  if (reader.Read(member, field) && field < 0) {
    reader.Error(member, "negative, read as 0");
    field = 0;
  }
}

void GameUserData::ReadJson(core::JsonFieldReader& reader) {
  UserData::ReadJson(reader);
  ReadCounter(reader, "_currentLevelIndex", _currentLevelIndex);
  ReadCounter(reader, "_attemptsCount", _attemptsCount);
  reader.Read("_previousAttemptWin", _previousAttemptWin);
  reader.Read("_registrationTime", _registrationTime);
  // Read without the counter rule, since -1 and -2 are special values here.
  reader.Read("_rateUsShowTime", _rateUsShowTime);
  ReadSelection(reader, "_skinResourceIdent", _skinResourceIdent);
  ReadSelection(reader, "_textSkinResourceIdent", _textSkinResourceIdent);
  ReadSelection(reader, "_bombSkinResourceIdent", _bombSkinResourceIdent);
  ReadSelection(reader, "_petSkinResourceIdent", _petSkinResourceIdent);
  ReadSelection(reader, "_trailSkinResourceIdent", _trailSkinResourceIdent);
}

}  // namespace game
