/*
 * Plays the arena's jump, fall, explosion and cue sounds and keeps the audio listener on the
 * camera target. LateUpdate moves the listener, and the play methods measure distances from
 * wherever it was last put. Jumps, falls and booms go through PlaySound3D, while the cues play
 * flat through the sound manager. Only falls are remembered, one entry per character in
 * _fallSounds, so that StopFall can later fade or cut them. Init has to find the listener first:
 * without it no fall plays, and neither does a detached sound of a character the camera does not
 * follow.
 */
#include "game/managers/SampleSceneSoundManager.h"

#include "core/managers/GameManager.h"
#include "core/sound/SoundManager.h"
#include "core/utils/SceneObjectUtils.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRolloffMode.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/data/GameStaticDataContainer.h"
#include "game/data/SkinConfig.h"
#include "game/level/Character.h"
#include "game/managers/SampleSceneCameraManager.h"

namespace game {

using core::SMSound;

namespace {

// A uniformly chosen variant; 0 when the list is empty.
int PickIndex(const std::vector<int>& indexes) {
  if (indexes.empty()) return 0;
  // The upper bound is exclusive. The list holds clip numbers, not positions: {2, 3} makes
  // PlayJump ask for "Jump2" or "Jump3".
  return indexes[size_t(engine::Random::CosmeticRange(0, int(indexes.size())))];
}

// PlaySound3D gives null for a sound it refuses and may also hand back an invalid one, so both
// cases are tested.
bool IsValid(const std::shared_ptr<SMSound>& sound) { return sound && sound->IsValid; }

}  // namespace

// ---------------------------------------------------------------- scene

void SampleSceneSoundManager::Init() {
  // If the scene has no such root object the reference stays empty, and LateUpdate then does
  // nothing.
  engine::GameObject* holder = core::SceneObjectUtils::FindByRootPath(AUDIO_LISTENER);
  _audioListener = holder ? holder->GetComponent<engine::AudioListener>() : nullptr;
}

void SampleSceneSoundManager::Release() {
  _audioListener = nullptr;
  // The characters go with the scene; their entries must not outlive them.
  _fallSounds.clear();
}

void SampleSceneSoundManager::LateUpdate() {
  engine::AudioListener* listener = _audioListener.Get();
  if (!listener) return;
  engine::GameObject* follow = CameraTarget();
  // The main camera stands in when nobody is followed. With neither, the listener stays where it
  // was.
  if (!follow)
    if (engine::Camera* camera = engine::Camera::main()) follow = camera->gameObject();
  if (follow) listener->transform().SetPosition(follow->transform().position());
}

// ---------------------------------------------------------------- lookups

SampleSceneSoundManager* SampleSceneSoundManager::Find() {
  core::GameManager* registry = core::GameManager::instance();
  return registry && registry->HasManager<SampleSceneSoundManager>() ? registry->GetManager<SampleSceneSoundManager>()
                                                                      : nullptr;
}

engine::GameObject* SampleSceneSoundManager::CameraTarget() {
  core::GameManager* registry = core::GameManager::instance();
  if (!registry || !registry->HasManager<SampleSceneCameraManager>()) return nullptr;
  return registry->GetManager<SampleSceneCameraManager>()->CurrentCameraTarget();
}

bool SampleSceneSoundManager::IsCameraTarget(const Character& character) {
  engine::GameObject* target = CameraTarget();
  // The null test matters: having no target must not count as a match.
  return target && target == character.gameObject();
}

std::shared_ptr<SkinConfig> SampleSceneSoundManager::SkinConfigOf(const Character& character) {
  core::GameManager* registry = core::GameManager::instance();
  if (!registry || !registry->HasManager<GameStaticDataContainer>()) return nullptr;
  return registry->GetManager<GameStaticDataContainer>()->GetSkinConfig(character.SkinResourceStaticData());
}

std::shared_ptr<SMSound> SampleSceneSoundManager::GetFallSound(const Character* character) const {
  auto it = _fallSounds.find(character);
  return it == _fallSounds.end() ? nullptr : it->second;
}

void SampleSceneSoundManager::SetPitch(SMSound& sound, float pitch) {
  // The source is reached through a reference that may be empty even for a valid sound, in which
  // case the pitch is left alone.
  if (engine::AudioSource* source = sound.IsValid ? sound.Source.Get() : nullptr) source->SetPitch(pitch);
}

// ---------------------------------------------------------------- positional sounds

std::shared_ptr<SMSound> SampleSceneSoundManager::PlaySound3D(const std::string& soundName,
                                                              engine::Transform* transform, bool attachToObject,
                                                              float maxDistance) {
  core::SoundManager* sounds = core::SoundManager::Find();
  if (!sounds || !transform) return nullptr;
  engine::GameObject* target = CameraTarget();
  const bool isCameraTarget = target && target == transform->gameObject();
  // An attached sound skips the cut-off because its object may still move into range; the linear
  // rolloff keeps it silent until then.
  if (!isCameraTarget && !attachToObject) {
    // Without a listener nobody is there to hear it.
    engine::AudioListener* listener = _audioListener.Get();
    if (!listener) return nullptr;
    // Written as a negated "less than", so a distance of exactly maxDistance is refused, and so is
    // one that is not a number.
    if (!(engine::math::Distance(listener->transform().position(), transform->position()) < maxDistance))
      return nullptr;
  }
  std::shared_ptr<SMSound> sound = sounds->PlaySoundUI(soundName);
  // The camera target's own sound leaves here as a plain interface sound, with no position, 3D
  // flag or rolloff.
  if (!sound->IsValid || isCameraTarget) return sound;

  if (attachToObject)
    sound->AttachToObject(transform);
  else
    sound->SetPosition(transform->position());
  sound->Set3D(true);
  if (engine::AudioSource* source = sound->Source.Get()) {
    // With the defaults of 2 and 8, a source 5 units away plays at (8 - 5) / (8 - 2), half its
    // volume.
    source->SetMinDistance(_minDistance);
    source->SetMaxDistance(maxDistance);
    source->SetRolloffMode(engine::AudioRolloffMode::Linear);
  }
  return sound;
}

void SampleSceneSoundManager::PlayJump(Character* character) {
  if (!character) return;
  std::shared_ptr<SkinConfig> config = SkinConfigOf(*character);
  if (!config || config->SoundJumpIndexes.empty()) return;
  const std::string name = JUMP_SOUND_NAME + std::to_string(PickIndex(config->SoundJumpIndexes));
  // Not attached, so the sound stays at the spot of the jump while the character moves on.
  std::shared_ptr<SMSound> sound = PlaySound3D(name, &character->transform(), false, _maxDistance);
  if (IsValid(sound)) SetPitch(*sound, config->SoundPitchJump);
}

void SampleSceneSoundManager::PlayFall(Character* character) {
  engine::AudioListener* listener = _audioListener.Get();
  if (!character || !listener) return;
  const engine::Vector3 l = listener->transform().position();
  const engine::Vector3 c = character->transform().position();
  // The height window is relative to the listener and open at both ends: with the listener at y =
  // 10 and the defaults -5 and 13, a character is heard between 5 and 23.
  if (!(c.y > l.y + _minFallDistance && c.y < l.y + _maxFallDistance)) return;
  // This is the only range test a fall gets, since PlaySound3D does not check attached sounds.
  // Leaving height out lets a character 12 units up but 3 aside pass.
  if (!(glm::length(engine::Vector2(c.x - l.x, c.z - l.z)) < _maxDistance)) return;  // x and z only

  std::shared_ptr<SkinConfig> config = SkinConfigOf(*character);
  if (!config || config->SoundFallIndexes.empty()) return;
  const std::string name = FALL_SOUND_NAME + std::to_string(PickIndex(config->SoundFallIndexes));
  std::shared_ptr<SMSound> sound = PlaySound3D(name, &character->transform(), true, _maxDistance);
  if (!IsValid(sound)) return;
  SetPitch(*sound, config->SoundPitchFall);
  // A new fall replaces the character's entry. A fade still running on the previous sound holds
  // its own pointer and leaves this entry alone.
  _fallSounds[character] = std::move(sound);
}

void SampleSceneSoundManager::StopFall(Character* character, bool force) {
  auto it = _fallSounds.find(character);
  if (it == _fallSounds.end()) return;
  // Copied out of the map, so the sound stays alive whatever happens to the entry.
  std::shared_ptr<SMSound> sound = it->second;
  if (force) {
    if (sound->Source) sound->Stop();
    _fallSounds.erase(it);
    return;
  }
  // The entry stays in the map during the fade, so GetFallSound still returns the sound and a
  // forced stop can still cut it.
  StartRoutine(FadeFall(character, sound));
  sound->SetVolume(LANDING_VOLUME);
}

// Example: volume 0.5, a 0.02 s frame and a 0.5 s fade give a step of 0.02, so 25 equal steps
// reach silence.
float SampleSceneSoundManager::FadeStep(const SMSound& sound) const {
  // SelfVolume / (fade time / frame time); no fade time is a cut.
  return _fadeTime > 0.f ? sound.GetVolume() * engine::Time::smoothDeltaTime() / _fadeTime : sound.GetVolume();
}

// The character serves only as a map key and is never dereferenced, so the routine does not need
// it alive. The sound is taken by value, which keeps it alive across the waits.
engine::Routine SampleSceneSoundManager::FadeFall(const Character* character, std::shared_ptr<SMSound> sound) {
  // Computed once: taking a share of the present volume every frame would shrink the steps and
  // never quite reach zero.
  const float step = FadeStep(*sound);
  sound->SetVolume(sound->GetVolume() - step);
  co_await engine::EndOfFrame{};
  while (sound->GetVolume() > 0.f) {
    sound->SetVolume(sound->GetVolume() - step);
    co_await engine::EndOfFrame{};
  }
  // A fall that started again meanwhile keeps its own entry.
  auto it = _fallSounds.find(character);
  if (it != _fallSounds.end() && it->second == sound) _fallSounds.erase(it);
}

void SampleSceneSoundManager::PlayBoom(Character* character) {
  if (!character) return;
  // The upper bound is exclusive, hence the + 1: a count of 2 draws "Boom1" or "Boom2".
  const std::string name = BOOM_SOUND_NAME + std::to_string(engine::Random::CosmeticRange(1, BOOM_SOUND_COUNT + 1));
  PlaySound3D(name, &character->transform(), false, _maxBoomDistance);
}

// ---------------------------------------------------------------- flat cues

void SampleSceneSoundManager::PlayFlat(const char* soundName, Character* character) {
  // Cues of characters the camera does not follow are dropped, not played at a distance.
  if (!character || !IsCameraTarget(*character)) return;
  if (core::SoundManager* sounds = core::SoundManager::Find()) sounds->PlaySoundUI(soundName);
}

void SampleSceneSoundManager::PlayAttach(Character* character) { PlayFlat(BOMB_ATTACH, character); }
void SampleSceneSoundManager::PlayDeattach(Character* character) { PlayFlat(BOMB_DEATTACH, character); }
void SampleSceneSoundManager::PlayBooster(Character* character) { PlayFlat(BOOSTER, character); }

void SampleSceneSoundManager::PlayArrowRotate() {
  if (core::SoundManager* sounds = core::SoundManager::Find()) sounds->PlaySoundUI(ARROW_ROTATE);
}

}  // namespace game
