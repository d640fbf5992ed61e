/*
 * Reads the designer's sound settings from a JSON asset and keeps the user's volumes and mute
 * switches in the preference store. LoadAsset fills only the designer fields; the user's values
 * stay at full volume and unmuted until LoadSettings runs. Each user setter changes one value and
 * then writes all four, so LoadSettings has to come before the first setter, or the stored values
 * are overwritten with defaults.
 */
#include "core/sound/SoundManagerSettings.h"

#include <cmath>

#include "core/data/JsonFieldReader.h"
#include "engine/audio/AudioResources.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Resources.h"

namespace core {

namespace {

// A volume that is not a number keeps the one there was.
float UserVolume(float v, float current) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : current; }

// A failed read leaves the group as it was, while an empty name that was read clears it.
void ReadGroup(JsonFieldReader& reader, const char* member, std::shared_ptr<engine::AudioMixerGroup>& group) {
  std::string name;
  if (!reader.Read(member, name)) return;
  group = name.empty() ? nullptr : engine::AudioMixerGroup::Get(name);
}

}  // namespace

std::unique_ptr<SoundManagerSettings> SoundManagerSettings::LoadAsset() {
  if (!engine::Resources::Exists(RESOURCE_PATH)) return nullptr;
  std::string why;
  auto json = engine::Resources::TryLoadJson(RESOURCE_PATH, why);
  if (!json) {
    engine::Log::Error(std::string(RESOURCE_PATH) + ": " + why);
    return nullptr;
  }
  auto settings = std::make_unique<SoundManagerSettings>();
  std::vector<std::string> errors;
  settings->ReadJson(*json, errors);
  for (const std::string& e : errors) engine::Log::Error(e);
  return settings;
}

void SoundManagerSettings::ReadJson(const nlohmann::json& asset, std::vector<std::string>& errors) {
  JsonFieldReader reader(asset, RESOURCE_PATH, errors);
  reader.Read("AutoPause", AutoPause);
  reader.Read("MusicVolumeCorrection", MusicVolumeCorrection);
  reader.Read("SoundVolumeCorrection", SoundVolumeCorrection);
  reader.Read("MusicFadeTime", MusicFadeTime);
  ReadGroup(reader, "MusicAudioMixerGroup", MusicAudioMixerGroup);
  ReadGroup(reader, "SoundAudioMixerGroup", SoundAudioMixerGroup);
  std::vector<std::string> paths;
  if (reader.Read("PreloadedLoadedClips", paths)) {
    // Cleared only after the list was read, so a failed read keeps the clips already held. A path
    // without a clip is skipped, so positions here can differ from those in the asset.
    PreloadedLoadedClips.clear();
    for (const std::string& path : paths) {
      if (auto clip = engine::AudioResources::Load(path))
        PreloadedLoadedClips.push_back(std::move(clip));
      else
        reader.Error("PreloadedLoadedClips", "no clip at " + path);
    }
  }
}

void SoundManagerSettings::LoadSettings() {
  // The stored number is checked too: 1.7 becomes 1, and NaN falls back to 1.
  _volumeMusic = UserVolume(engine::Prefs::GetFloat(MUSIC_VOLUME_KEY, 1.f), 1.f);
  _volumeSound = UserVolume(engine::Prefs::GetFloat(SOUND_VOLUME_KEY, 1.f), 1.f);
  // Only the value 1 means muted; any other number reads as not muted.
  _mutedMusic = engine::Prefs::GetInt(MUSIC_MUTE_KEY, 0) == 1;
  _mutedSound = engine::Prefs::GetInt(SOUND_MUTE_KEY, 0) == 1;
}

void SoundManagerSettings::SaveSettings() const {
  engine::Prefs::SetFloat(MUSIC_VOLUME_KEY, _volumeMusic);
  engine::Prefs::SetFloat(SOUND_VOLUME_KEY, _volumeSound);
  engine::Prefs::SetInt(MUSIC_MUTE_KEY, _mutedMusic ? 1 : 0);
  engine::Prefs::SetInt(SOUND_MUTE_KEY, _mutedSound ? 1 : 0);
}

void SoundManagerSettings::SetMusicVolume(float volume) {
  // Infinity keeps the current volume instead of being clamped to 1; a finite 1.5 becomes 1 and
  // -0.2 becomes 0.
  _volumeMusic = UserVolume(volume, _volumeMusic);
  SaveSettings();
}

void SoundManagerSettings::SetSoundVolume(float volume) {
  _volumeSound = UserVolume(volume, _volumeSound);
  SaveSettings();
}

void SoundManagerSettings::SetMusicMuted(bool mute) {
  _mutedMusic = mute;
  SaveSettings();
}

void SoundManagerSettings::SetSoundMuted(bool mute) {
  _mutedSound = mute;
  SaveSettings();
}

}  // namespace core
