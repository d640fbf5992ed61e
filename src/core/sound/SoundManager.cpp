/*
 * Plays one looping music track and a bounded list of short sounds, each through an audio source
 * on its own child object. Awake must run first, since the settings it creates are used by nearly
 * every other method. A play request either returns a refused handle or lists a sound, which
 * starts at once or after a loading routine has had its turn at the single loading slot. Update
 * then sweeps finished sounds and moves the pause, fade and duck states on, while LateUpdate makes
 * attached sounds follow their objects. Stopping a sound leaves it listed and valid until the
 * sweep reaches it.
 */
#include "core/sound/SoundManager.h"

#include <algorithm>
#include <cstdio>

#include "core/managers/GameManager.h"
#include "core/managers/ServerManager.h"
#include "engine/audio/AudioBundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipRequest.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioResources.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace core {

using engine::AudioListener;
using engine::AudioSource;
using engine::Log;
using engine::Time;

namespace {
std::string SoundPath(const std::string& name) {
  return std::string(SoundManager::SOUND_MANAGER_FOLDER) + SoundManager::SOUNDS_FOLDER + name;
}
std::string MusicPath(const std::string& name) {
  // "MenuLoop" becomes "SoundManager/Music/MenuLoop".
  return std::string(SoundManager::SOUND_MANAGER_FOLDER) + SoundManager::MUSIC_FOLDER + name;
}
// Starts the source; the debug line lets a recording of the game be lined up with what played.
void StartPlaying(AudioSource& source, const std::string& name) {
  source.Play();
  // Without a clip nothing is heard, so nothing is logged; IsFinished then reports the sound as
  // done and it is swept.
  if (!source.clip()) return;
  char at[32];
  std::snprintf(at, sizeof at, "%.3f", Time::unscaledTime());
  Log::Debug("SoundManager: play " + name + " at " + at);
}
// Hands back the caller's own handle rather than null, so chained calls on a refused sound still
// have an object to work on. It never enters _sounds and has no source.
std::shared_ptr<SMSound> Refused(std::shared_ptr<SMSound> sound, const std::string& line) {
  Log::Info(line);
  sound->IsValid = false;
  return sound;
}
}  // namespace

// ---------------------------------------------------------------- start-up

SoundManager* SoundManager::Find() {
  GameManager* registry = GameManager::instance();
  return registry && registry->HasManager<SoundManager>() ? registry->GetManager<SoundManager>() : nullptr;
}

void SoundManager::Awake() {
  _settings = SoundManagerSettings::LoadAsset();
  if (!_settings) {
    Log::Warning("SoundManagerSettings not founded resources. Using default settings");
    _settings = std::make_unique<SoundManagerSettings>();
  }
  _settings->LoadSettings();
  _preloadedClips.reserve(PRELOADED_CAPACITY);
  // Clips are keyed by their own name, so PlayByName finds them only when asked for exactly that
  // name. If two clips share a name, the first one stays.
  for (const auto& clip : _settings->PreloadedLoadedClips)
    if (clip) _preloadedClips.try_emplace(clip->name(), PreloadedClip{clip, 1});
  ApplySoundVolume();
  ApplyMusicVolume();
  ApplySoundMute();
  ApplyMusicMute();
}

// ---------------------------------------------------------------- music

void SoundManager::PlayMusic(const std::string& name) {
  if (name.empty()) {
    Log::Info("Music empty or null");
    return;
  }
  if (name == _currentMusicName) {
    Log::Info("Music already playing: " + name);
    return;
  }
  // Must come before the name is stored, because StopMusic clears _currentMusicName. The old track
  // goes to the fade-out list, so both tracks sound together during the change.
  StopMusic();
  _currentMusicName = name;
  auto clip = engine::AudioResources::Load(MusicPath(name));

  auto* go = engine::GameObject::Create("Music: " + name, &transform());
  auto* source = go->AddComponent<AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetOutputAudioMixerGroup(_settings->MusicAudioMixerGroup);
  source->SetLoop(true);
  source->SetPriority(MUSIC_PRIORITY);
  source->SetMute(_settings->GetMusicMuted());
  // Music plays on while the listener is paused, whatever the pause state of the sounds.
  source->SetIgnoreListenerPause(true);
  source->SetClip(std::move(clip));
  source->SetVolume(0.f);  // silent from its first sample: the fade-in brings it up
  source->Play();
  char at[32];
  std::snprintf(at, sizeof at, "%.3f", Time::unscaledTime());
  Log::Debug("SoundManager: music " + name + " at " + at);

  _music = std::make_unique<SMMusic>();
  _music->Source = source;
  _music->FadingIn = true;
  _music->Timer = 0.f;
  // Timer runs from 0 to FadingTime in UpdateFadeIn, which scales this target by the elapsed share
  // and by the duck factor.
  _music->TargetVolume = _settings->GetMusicVolumeCorrected();
  _music->FadingTime = _settings->MusicFadeTime;
}

void SoundManager::StopMusic() {
  // Cleared even when no track exists, so the same name can be asked for again at once, while its
  // former track is still fading out.
  _currentMusicName.clear();
  if (!_music) return;
  SMMusicFadingOut fading;
  fading.Source = _music->Source;
  fading.Timer = 0.f;
  fading.FadingTime = _settings->MusicFadeTime;
  // The fade starts from the volume heard now, which may be part of a fade-in or already ducked,
  // so there is no jump. Later duck changes do not touch this track.
  fading.StartVolume = _music->Source ? _music->Source->volume() : 0.f;
  _musicFadingsOut.push_back(std::move(fading));
  _music.reset();
}

void SoundManager::DuckMusicUnder(const std::shared_ptr<SMSound>& sound) {
  // Held weakly: ducking does not keep a sound alive. Listing the same sound twice does no harm,
  // because only whether the list is empty matters.
  if (sound && sound->IsValid) _musicDuckers.push_back(sound);
}

// ---------------------------------------------------------------- sounds

std::shared_ptr<SMSound> SoundManager::PlaySound(std::shared_ptr<engine::AudioClip> clip) {
  return PlayByClip(std::move(clip), true);
}
std::shared_ptr<SMSound> SoundManager::PlaySoundUI(std::shared_ptr<engine::AudioClip> clip) {
  return PlayByClip(std::move(clip), false);
}
std::shared_ptr<SMSound> SoundManager::PlaySound(const std::string& name, std::shared_ptr<engine::AudioBundle> bundle) {
  return PlayByName(name, true, std::move(bundle));
}
std::shared_ptr<SMSound> SoundManager::PlaySoundUI(const std::string& name,
                                                   std::shared_ptr<engine::AudioBundle> bundle) {
  return PlayByName(name, false, std::move(bundle));
}

int SoundManager::CountLive(const std::string& name) const {
  // Counts every listed sound of that name, including ones waiting for a clip and finished ones
  // not yet swept.
  return int(std::count_if(_sounds.begin(), _sounds.end(), [&](const auto& s) { return s->Name == name; }));
}

// Builds the object and source but leaves adding the sound to _sounds to the two callers. The new
// source gets the plain corrected volume, which matches a SelfVolume of 1.
AudioSource* SoundManager::CreateSource(SMSound& sound, bool pausable) {
  auto* go = engine::GameObject::Create("Sound: " + sound.Name, &transform());
  auto* source = go->AddComponent<AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetOutputAudioMixerGroup(_settings->SoundAudioMixerGroup);
  source->SetPriority(SOUND_PRIORITY);
  source->SetMute(_settings->GetSoundMuted());
  source->SetVolume(_settings->GetSoundVolumeCorrected());
  // This flag is the only record of whether a sound is pausable; StopAllPausableSounds and
  // IsFinished read it back from the source.
  source->SetIgnoreListenerPause(!pausable);
  sound.Source = source;
  sound.IsValid = true;
  return source;
}

std::shared_ptr<SMSound> SoundManager::PlayByName(const std::string& name, bool pausable,
                                                  std::shared_ptr<engine::AudioBundle> bundle) {
  auto sound = std::make_shared<SMSound>(name, this);
  if (name.empty()) return Refused(sound, "Sound null or empty");
  // With nine sounds of this name listed, the tenth is refused; the total limit below likewise
  // refuses the eighteenth sound.
  if (CountLive(name) >= MAX_DUPLICATES) return Refused(sound, "Too much duplicates for sound: " + name);
  if (int(_sounds.size()) >= MAX_SOUNDS) return Refused(sound, "Too much sounds");

  AudioSource* source = CreateSource(*sound, pausable);
  // Listed before its clip is there, so a waiting sound counts towards both limits and gets volume
  // and mute changes.
  _sounds.push_back(sound);
  if (auto it = _preloadedClips.find(name); it != _preloadedClips.end()) {
    source->SetClip(it->second.clip);
    StartPlaying(*source, name);
    return sound;
  }
  sound->LoadingRoutine = StartRoutine(LoadAndPlay(sound, name, std::move(bundle)));
  return sound;
}

std::shared_ptr<SMSound> SoundManager::PlayByClip(std::shared_ptr<engine::AudioClip> clip, bool pausable) {
  auto sound = std::make_shared<SMSound>(clip ? clip->name() : std::string(), this);
  // A missing clip is refused like a missing name instead of playing nothing.
  if (!clip) return Refused(sound, "Sound null or empty");
  if (int(_sounds.size()) >= MAX_SOUNDS) return Refused(sound, "Too much sounds");
  AudioSource* source = CreateSource(*sound, pausable);
  source->SetClip(std::move(clip));
  StartPlaying(*source, sound->Name);
  _sounds.push_back(sound);
  return sound;
}

// The parameters are taken by value because the routine outlives the call that started it;
// references to the caller's strings or pointers could dangle after the first wait.
engine::Routine SoundManager::LoadAndPlay(std::shared_ptr<SMSound> sound, std::string name,
                                          std::shared_ptr<engine::AudioBundle> bundle) {
  sound->IsLoading = true;
  while (_loadingInProgress) co_await engine::NextFrame{};
  // No wait lies between seeing the slot free and taking it, so two routines resumed in turn
  // cannot both hold it. IsPossessedLoading tells Stop which sound has to give it back.
  _loadingInProgress = true;
  sound->IsPossessedLoading = true;

  auto request = bundle ? bundle->LoadClipAsync(name) : engine::AudioResources::LoadAsync(SoundPath(name));
  while (!request->isDone()) co_await engine::NextFrame{};

  sound->IsPossessedLoading = false;
  _loadingInProgress = false;
  std::shared_ptr<engine::AudioClip> clip = request->asset();
  if (!clip) Log::Info("Sound not loaded: " + name);
  // On a failed load the sound now has neither a clip nor a load under way, which IsFinished takes
  // as finished.
  sound->IsLoading = false;
  // The source may have been destroyed during the wait; the clip is then simply dropped.
  if (AudioSource* source = sound->Source.Get()) {
    source->SetClip(std::move(clip));
    StartPlaying(*source, name);
  }
}

void SoundManager::PlaySoundWithDelay(const std::string& name, float delay, bool pausable) {
  StartRoutine(PlayAfter(name, delay, pausable));
}

// Counts the delay down frame by frame. The sound limits are checked when the time is up, not when
// the request is made, so a delayed sound can still be refused. A delay of zero or less skips the
// wait.
engine::Routine SoundManager::PlayAfter(std::string name, float delay, bool pausable) {
  float timer = delay;
  while (timer > 0.f) {
    timer -= pausable ? Time::deltaTime() : Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
  PlayByName(name, pausable, nullptr);
}

void SoundManager::Stop(SMSound& smSound) {
  if (!smSound.IsValid) return;
  if (!smSound.IsLoading) {
    // Only silences the source; SweepOne later clears IsValid and destroys the object.
    if (AudioSource* source = smSound.Source.Get()) source->Stop();
    return;
  }
  StopRoutine(smSound.LoadingRoutine);
  // The cancelled routine never reaches its own release of the slot. Without this line every later
  // load would wait forever.
  if (smSound.IsPossessedLoading) _loadingInProgress = false;
  smSound.IsPossessedLoading = false;
  // With no load pending and no clip set, the sound counts as finished and is swept.
  smSound.IsLoading = false;
}

void SoundManager::StopAllPausableSounds() {
  // Stopping never changes the list, so walking it is safe.
  for (const auto& sound : _sounds) {
    AudioSource* source = sound->Source.Get();
    if (source && !source->ignoreListenerPause()) Stop(*sound);
  }
}

// ---------------------------------------------------------------- preloading

void SoundManager::LoadSound(const std::string& name) {
  auto clip = engine::AudioResources::Load(SoundPath(name));
  if (!clip) return;
  // A clip that does not preload its audio data has it loaded now, so the first play need not wait
  // for it.
  if (!clip->preloadAudioData()) clip->LoadAudioData();
  // An existing entry keeps its clip and only gains a level: loading a new name twice leaves it at
  // level 2.
  auto [it, added] = _preloadedClips.try_emplace(name, PreloadedClip{clip, 1});
  if (!added) ++it->second.level;
}

void SoundManager::UnloadSound(const std::string& name, bool force) {
  auto it = _preloadedClips.find(name);
  if (it == _preloadedClips.end()) return;
  if (it->second.level >= 2 && !force) return;
  // Moved out before the erase, so the clip outlives its entry and its audio data can still be
  // unloaded below.
  std::shared_ptr<engine::AudioClip> clip = std::move(it->second.clip);
  _preloadedClips.erase(it);
  if (clip && !clip->preloadAudioData()) clip->UnloadAudioData();
}

const PreloadedClip* SoundManager::FindPreloadedClip(const std::string& name) const {
  auto it = _preloadedClips.find(name);
  return it == _preloadedClips.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- pause and settings

void SoundManager::Pause() {
  // With AutoPause on, a pause set here would be overridden by the next UpdateAutoPause, so the
  // call does nothing.
  if (!_settings->AutoPause) AudioListener::SetPause(true);
}

void SoundManager::UnPause() {
  if (!_settings->AutoPause) AudioListener::SetPause(false);
}

void SoundManager::SetMusicVolume(float volume) {
  _settings->SetMusicVolume(volume);
  ApplyMusicVolume();
  RequestFlush();
}

void SoundManager::SetMusicMuted(bool mute) {
  _settings->SetMusicMuted(mute);
  ApplyMusicMute();
  RequestFlush();
}

void SoundManager::SetSoundVolume(float volume) {
  _settings->SetSoundVolume(volume);
  ApplySoundVolume();
  RequestFlush();
}

void SoundManager::SetSoundMuted(bool mute) {
  _settings->SetSoundMuted(mute);
  ApplySoundMute();
  RequestFlush();
}

void SoundManager::RequestFlush() {
  // The store only flushes when asked; the player's settings must survive a quick quit too.
  GameManager* registry = GameManager::instance();
  if (registry && registry->HasManager<ServerManager>()) registry->GetManager<ServerManager>()->Save();
}

void SoundManager::ApplyMusicVolume() {
  if (!_music) return;
  // Ends a fade-in early, so the new volume is heard at once instead of being replaced by the ramp
  // in the next frame. With a corrected volume of 0.5 and a duck factor of 0.3 the source gets
  // 0.15.
  _music->FadingIn = false;
  _music->TargetVolume = _settings->GetMusicVolumeCorrected();
  if (AudioSource* source = _music->Source.Get()) source->SetVolume(_music->TargetVolume * _musicDuck);
}

void SoundManager::ApplySoundVolume() {
  const float corrected = _settings->GetSoundVolumeCorrected();
  // Each sound keeps its own share: a SelfVolume of 0.5 under a corrected volume of 0.8 plays at
  // 0.4.
  for (const auto& sound : _sounds)
    if (AudioSource* source = sound->Source.Get()) source->SetVolume(sound->SelfVolume * corrected);
}

void SoundManager::ApplyMusicMute() {
  if (!_music) return;
  if (AudioSource* source = _music->Source.Get()) source->SetMute(_settings->GetMusicMuted());
}

void SoundManager::ApplySoundMute() {
  for (const auto& sound : _sounds)
    if (AudioSource* source = sound->Source.Get()) source->SetMute(_settings->GetSoundMuted());
}

// ---------------------------------------------------------------- per frame

void SoundManager::Update() {
  // The order matters: sweeping first lets UpdateMusicDuck drop a ducker in the frame it becomes
  // invalid, and ducking before the fade-in gives the fade this frame's factor.
  SweepOne();
  UpdateAutoPause();
  UpdateFadingsOut();
  UpdateMusicDuck();
  UpdateFadeIn();
}

bool SoundManager::IsFinished(const SMSound& sound) const {
  // Tested first, because a loading sound has no clip yet and would pass for finished on the next
  // check.
  if (sound.IsLoading) return false;
  const AudioSource* source = sound.Source.Get();
  if (!source || !source->clip()) return true;  // cancelled, refused by the loader, or destroyed
  if (source->isPlaying()) return false;
  if (source->clip()->loadState() == engine::AudioDataLoadState::Loading) return false;
  // A pausable sound that is silent while the listener is paused is only held, so it stays listed
  // until the pause ends.
  return source->ignoreListenerPause() || !AudioListener::pause();
}

// Removes at most one sound per call, the earliest finished one in the list. When several end
// together they leave over several frames and fill their places until then.
void SoundManager::SweepOne() {
  for (size_t i = 0; i < _sounds.size(); ++i) {
    if (!IsFinished(*_sounds[i])) continue;
    // This copy keeps the handle alive after the erase, since the list may have held the last
    // reference and the source is still needed.
    std::shared_ptr<SMSound> sound = _sounds[i];
    sound->IsValid = false;
    _sounds.erase(_sounds.begin() + std::ptrdiff_t(i));
    if (AudioSource* source = sound->Source.Get()) engine::Object::Destroy(source->gameObject());
    return;
  }
}

void SoundManager::UpdateAutoPause() {
  if (!_settings->AutoPause) return;
  // The comparison is strict: a time scale of 0.05, as in slow motion, pauses the listener, while
  // exactly 0.1 does not.
  const bool shouldPause = Time::timeScale() < AUTO_PAUSE_TIME_SCALE;
  if (AudioListener::pause() != shouldPause) AudioListener::SetPause(shouldPause);
}

void SoundManager::UpdateFadingsOut() {
  const float dt = Time::unscaledDeltaTime();
  for (size_t i = 0; i < _musicFadingsOut.size();) {
    SMMusicFadingOut& fading = _musicFadingsOut[i];
    AudioSource* source = fading.Source.Get();
    if (!source) {
      // After an erase the next entry sits at index i, so i only advances for entries that are
      // kept.
      _musicFadingsOut.erase(_musicFadingsOut.begin() + std::ptrdiff_t(i));
      continue;
    }
    fading.Timer += dt;
    // Checked before the division below, so a fade time of 0 ends the track here and never divides
    // by zero.
    if (fading.Timer >= fading.FadingTime) {
      engine::Object::Destroy(source->gameObject());
      _musicFadingsOut.erase(_musicFadingsOut.begin() + std::ptrdiff_t(i));
      continue;
    }
    const float t = std::clamp(fading.Timer / fading.FadingTime, 0.f, 1.f);
    // Starting at 0.8 with a 2 second fade, after 0.5 seconds t is 0.25 and the volume 0.6.
    source->SetVolume(fading.StartVolume * (1.f - t));
    ++i;
  }
}

void SoundManager::UpdateFadeIn() {
  if (!_music || !_music->FadingIn) return;
  AudioSource* source = _music->Source.Get();
  _music->Timer += Time::unscaledDeltaTime();
  // As with the fade-out, this test keeps a zero fade time away from the division. The last step
  // sets the full target, so the track does not end slightly below it.
  if (_music->Timer >= _music->FadingTime) {
    if (source) source->SetVolume(_music->TargetVolume * _musicDuck);
    _music->FadingIn = false;
    return;
  }
  const float t = std::clamp(_music->Timer / _music->FadingTime, 0.f, 1.f);
  if (source) source->SetVolume(_music->TargetVolume * t * _musicDuck);
}

void SoundManager::UpdateMusicDuck() {
  // A ducker is done once swept (invalid), not when it stops: a sound still loading its clip
  // has not been heard yet.
  std::erase_if(_musicDuckers, [](const std::weak_ptr<SMSound>& w) {
    auto sound = w.lock();
    return !sound || !sound->IsValid;
  });
  const float target = _musicDuckers.empty() ? 1.f : MUSIC_DUCK_VOLUME;
  // Exact comparison works here because the min and max below land on the target itself.
  if (_musicDuck == target) return;
  // A short ramp, not a step: a sudden gain change on a playing track is heard as a click.
  const float step = Time::unscaledDeltaTime() * (1.f - MUSIC_DUCK_VOLUME) / MUSIC_DUCK_TIME;
  // The full way of 0.7 takes 0.25 seconds, a rate of 2.8 per second: a 0.02 second frame moves
  // the factor by 0.056, from 1 to 0.944.
  _musicDuck = _musicDuck < target ? std::min(target, _musicDuck + step) : std::max(target, _musicDuck - step);
  // During a fade-in the volume is left to UpdateFadeIn, which runs next and applies the same
  // factor; setting it here would jump to the full target.
  if (_music && !_music->FadingIn)
    if (AudioSource* source = _music->Source.Get()) source->SetVolume(_music->TargetVolume * _musicDuck);
}

void SoundManager::LateUpdate() {
  for (const auto& sound : _sounds) {
    if (!sound->IsAttachedToObject) continue;
    engine::GameObject* target = sound->Attach.Get();
    AudioSource* source = sound->Source.Get();
    // Copied in LateUpdate so that movement made during this frame's Update is included. If the
    // followed object is gone, the sound stays at its last position.
    if (target && source) source->transform().SetPosition(target->transform().position());
  }
}

}  // namespace core
