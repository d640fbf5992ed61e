#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "core/managers/BaseSceneManager.h"
#include "core/sound/SMSound.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class AudioListener;
class GameObject;
class Transform;
}  // namespace engine

namespace core {
class SoundManager;
}

namespace game {

class Character;
class SkinConfig;

// The arena's sounds. The listener rides on whoever the camera follows; jumps, falls and
// explosions of others are positional and cut off with distance, while the followed character's
// own sounds and its bomb and booster cues play flat. Jump and fall variants and their pitch come
// from the character's skin configuration. Everything plays through the sound manager's interface
// plays, so nothing here holds while the game is paused.
class SampleSceneSoundManager : public core::BaseSceneManager {
 public:
  static constexpr int BOOM_SOUND_COUNT = 2;
  static constexpr const char* BOOM_SOUND_NAME = "Boom";
  static constexpr int JUMP_SOUND_COUNT = 3;
  static constexpr const char* JUMP_SOUND_NAME = "Jump";
  static constexpr int FALL_SOUND_COUNT = 3;
  static constexpr const char* FALL_SOUND_NAME = "Fall";

  static constexpr const char* AUDIO_LISTENER = "AudioListener";
  static constexpr const char* BOMB_ATTACH = "BombAttach";
  static constexpr const char* BOMB_DEATTACH = "BombDeattach";
  static constexpr const char* BOOSTER = "Booster";
  static constexpr const char* ARROW_ROTATE = "ArrowRotate";
  // What a landing leaves of the fall sound at once; the rest fades out.
  static constexpr float LANDING_VOLUME = 0.5f;

  // The registered manager, or none (a test arena without the game's registry).
  static SampleSceneSoundManager* Find();

  std::string GetSceneName() const override { return "SampleScene"; }
  void Init() override;
  void Release() override;

  void PlayJump(Character* character);
  void PlayFall(Character* character);
  // On landing (`force` false) the fall sound halves at once and fades; `force` stops it.
  void StopFall(Character* character, bool force);
  void PlayBoom(Character* character);
  void PlayAttach(Character* character);
  void PlayDeattach(Character* character);
  void PlayBooster(Character* character);
  void PlayArrowRotate();
  // A sound at `transform`: none when it is farther than `maxDistance` from the listener (unless
  // it follows the object); flat when `transform` is the camera target.
  std::shared_ptr<core::SMSound> PlaySound3D(const std::string& soundName, engine::Transform* transform,
                                             bool attachToObject, float maxDistance);

  engine::AudioListener* Listener() const { return _audioListener.Get(); }
  // The fall sound playing for `character`, none when it has none.
  std::shared_ptr<core::SMSound> GetFallSound(const Character* character) const;
  float MinDistance() const { return _minDistance; }
  float MaxDistance() const { return _maxDistance; }
  float MaxBoomDistance() const { return _maxBoomDistance; }

 protected:
  void LateUpdate() override;

 private:
  static engine::GameObject* CameraTarget();
  static std::shared_ptr<SkinConfig> SkinConfigOf(const Character& character);
  static bool IsCameraTarget(const Character& character);
  static void SetPitch(core::SMSound& sound, float pitch);
  // One frame's share of the fade, from the sound's present volume.
  float FadeStep(const core::SMSound& sound) const;
  engine::Routine FadeFall(const Character* character, std::shared_ptr<core::SMSound> sound);
  void PlayFlat(const char* soundName, Character* character);

  float _minDistance = 2.f;  // full volume up to here, then linear to silence at the cut-off
  float _maxDistance = 8.f;
  float _maxBoomDistance = 15.f;
  float _minFallDistance = -5.f;
  float _maxFallDistance = 13.f;
  std::unordered_map<const Character*, std::shared_ptr<core::SMSound>> _fallSounds;
  float _fadeTime = 0.5f;
  engine::Ref<engine::AudioListener> _audioListener;
};

}  // namespace game
