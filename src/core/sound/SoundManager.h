#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/managers/IBaseManager.h"
#include "core/sound/PreloadedClip.h"
#include "core/sound/SMMusic.h"
#include "core/sound/SMMusicFadingOut.h"
#include "core/sound/SMSound.h"
#include "core/sound/SoundManagerSettings.h"
#include "engine/object/Component.h"

namespace engine {
class AudioBundle;
class AudioClip;
}  // namespace engine

namespace core {

// The application's audio service: one looping music track with fades, and short sounds, each on
// its own source object under the manager's object, removed once finished. Sounds are addressed
// by name under "SoundManager/Sounds/"; a preloaded name starts at once, any other is loaded
// asynchronously, one load at a time, and starts when its clip arrives. Pausable sounds hold
// while the listener is paused; interface sounds (the ...UI plays) and music play through.
//
// Failures are log lines and invalid handles, never errors raised to the caller.
class SoundManager : public engine::Component, public IBaseManager {
 public:
  static constexpr int MAX_SOUNDS = 17;
  static constexpr int MAX_DUPLICATES = 9;
  static constexpr size_t PRELOADED_CAPACITY = 16;
  static constexpr float AUTO_PAUSE_TIME_SCALE = 0.1f;
  static constexpr int SOUND_PRIORITY = 128;
  static constexpr int MUSIC_PRIORITY = 0;
  static constexpr const char* SOUND_MANAGER_FOLDER = "SoundManager/";
  static constexpr const char* SOUNDS_FOLDER = "Sounds/";
  static constexpr const char* MUSIC_FOLDER = "Music/";
  // What is left of the music under a ducking sound, and how long it takes to go down or back.
  static constexpr float MUSIC_DUCK_VOLUME = 0.3f;
  static constexpr float MUSIC_DUCK_TIME = 0.25f;  // real seconds

  // The registered manager, or none (a tool or a test without the game's registry).
  static SoundManager* Find();

  void PlayMusic(const std::string& name);
  void StopMusic();
  // Holds the music down to MUSIC_DUCK_VOLUME while `sound` is live (until it is swept), so a
  // jingle is heard over it; overlapping duckers keep it down until the last one ends. An
  // invalid sound is ignored.
  void DuckMusicUnder(const std::shared_ptr<SMSound>& sound);

  // Plays a given clip, with no per-name limit.
  std::shared_ptr<SMSound> PlaySound(std::shared_ptr<engine::AudioClip> clip);
  std::shared_ptr<SMSound> PlaySoundUI(std::shared_ptr<engine::AudioClip> clip);
  // Plays by name; when the name is not preloaded the clip comes from `bundle`, or from the
  // resources without one.
  std::shared_ptr<SMSound> PlaySound(const std::string& name, std::shared_ptr<engine::AudioBundle> bundle = nullptr);
  std::shared_ptr<SMSound> PlaySoundUI(const std::string& name,
                                       std::shared_ptr<engine::AudioBundle> bundle = nullptr);
  // Plays by name after `delay` seconds: game time when pausable (held while the game is stopped),
  // real time otherwise. No handle comes back.
  void PlaySoundWithDelay(const std::string& name, float delay, bool pausable);

  // Keeps a clip in memory so its name plays at once; each load raises its level by one.
  void LoadSound(const std::string& name);
  // Takes one level off a preloaded clip, or removes it: at its last level or when `force` is set.
  void UnloadSound(const std::string& name, bool force);

  // Listener pause by hand; only while AutoPause is off (otherwise the time scale decides).
  void Pause();
  void UnPause();
  void StopAllPausableSounds();

  void SetMusicVolume(float volume);
  float GetMusicVolume() const { return _settings->GetMusicVolume(); }
  void SetMusicMuted(bool mute);
  bool GetMusicMuted() const { return _settings->GetMusicMuted(); }
  void SetSoundVolume(float volume);
  float GetSoundVolume() const { return _settings->GetSoundVolume(); }
  void SetSoundMuted(bool mute);
  bool GetSoundMuted() const { return _settings->GetSoundMuted(); }
  SoundManagerSettings& GetSettings() { return *_settings; }

  // Stops one sound; a sound still waiting for its clip gives up the load. It is swept later.
  void Stop(SMSound& smSound);

  // ---- state, for the game's own checks and for tests
  const std::vector<std::shared_ptr<SMSound>>& GetSounds() const { return _sounds; }
  const SMMusic* GetMusic() const { return _music.get(); }
  const std::vector<SMMusicFadingOut>& GetMusicFadingsOut() const { return _musicFadingsOut; }
  const std::string& GetCurrentMusicName() const { return _currentMusicName; }
  const PreloadedClip* FindPreloadedClip(const std::string& name) const;
  bool IsLoadingInProgress() const { return _loadingInProgress; }
  // The music's present duck factor: 1 when nothing ducks it.
  float GetMusicDuck() const { return _musicDuck; }

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  std::shared_ptr<SMSound> PlayByName(const std::string& name, bool pausable,
                                      std::shared_ptr<engine::AudioBundle> bundle);
  std::shared_ptr<SMSound> PlayByClip(std::shared_ptr<engine::AudioClip> clip, bool pausable);
  // The sound's object and source, listed as live.
  engine::AudioSource* CreateSource(SMSound& sound, bool pausable);
  engine::Routine LoadAndPlay(std::shared_ptr<SMSound> sound, std::string name,
                              std::shared_ptr<engine::AudioBundle> bundle);
  engine::Routine PlayAfter(std::string name, float delay, bool pausable);
  int CountLive(const std::string& name) const;
  bool IsFinished(const SMSound& sound) const;

  void RequestFlush();
  void ApplySoundVolume();
  void ApplyMusicVolume();
  void ApplySoundMute();
  void ApplyMusicMute();

  void SweepOne();
  void UpdateAutoPause();
  void UpdateFadingsOut();
  void UpdateFadeIn();
  void UpdateMusicDuck();

  std::unique_ptr<SoundManagerSettings> _settings;
  std::vector<std::shared_ptr<SMSound>> _sounds;
  std::unordered_map<std::string, PreloadedClip> _preloadedClips;
  std::unique_ptr<SMMusic> _music;
  std::string _currentMusicName;
  std::vector<SMMusicFadingOut> _musicFadingsOut;
  bool _loadingInProgress = false;
  std::vector<std::weak_ptr<SMSound>> _musicDuckers;
  float _musicDuck = 1.f;
};

}  // namespace core
