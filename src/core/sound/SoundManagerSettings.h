#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"

namespace core {

// The sound manager's designer settings (asset "SoundManagerSettings") and the user's volumes
// and mute switches, which live in the preference store.
class SoundManagerSettings {
 public:
  static constexpr const char* RESOURCE_PATH = "SoundManagerSettings";
  static constexpr const char* MUSIC_VOLUME_KEY = "SM_MusicVolume";
  static constexpr const char* SOUND_VOLUME_KEY = "SM_SoundVolume";
  static constexpr const char* MUSIC_MUTE_KEY = "SM_MusicMute";
  static constexpr const char* SOUND_MUTE_KEY = "SM_SoundMute";

  // The manager pauses the listener by itself while the time scale is below 0.1.
  bool AutoPause = true;
  float MusicVolumeCorrection = 1.f;
  float SoundVolumeCorrection = 1.f;
  float MusicFadeTime = 2.f;  // seconds of music fade-in and fade-out
  std::shared_ptr<engine::AudioMixerGroup> MusicAudioMixerGroup;
  std::shared_ptr<engine::AudioMixerGroup> SoundAudioMixerGroup;
  std::vector<std::shared_ptr<engine::AudioClip>> PreloadedLoadedClips;

  // The asset, or none when there is no asset to read (a malformed file is logged). A member of
  // the wrong type or a clip that does not exist is one line each; the rest still loads.
  static std::unique_ptr<SoundManagerSettings> LoadAsset();
  // Fills the designer fields from an asset's JSON; the problems, one line each, go to `errors`.
  void ReadJson(const nlohmann::json& asset, std::vector<std::string>& errors);

  // The user's values from the store; missing keys read as full volume and not muted.
  void LoadSettings();
  // Writes all four values to the store (the store's owner flushes it).
  void SaveSettings() const;

  // User volumes are kept within 0..1.
  void SetMusicVolume(float volume);
  float GetMusicVolume() const { return _volumeMusic; }
  void SetSoundVolume(float volume);
  float GetSoundVolume() const { return _volumeSound; }
  void SetMusicMuted(bool mute);
  bool GetMusicMuted() const { return _mutedMusic; }
  void SetSoundMuted(bool mute);
  bool GetSoundMuted() const { return _mutedSound; }
  float GetSoundVolumeCorrected() const { return _volumeSound * SoundVolumeCorrection; }
  float GetMusicVolumeCorrected() const { return _volumeMusic * MusicVolumeCorrection; }

 private:
  float _volumeMusic = 1.f;
  float _volumeSound = 1.f;
  bool _mutedMusic = false;
  bool _mutedSound = false;
};

}  // namespace core
