#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

namespace core {

class SoundManager;

// One sound started by the SoundManager. Every play operation returns one; a refused sound comes
// back invalid. It stays valid while the manager lists it and turns invalid when the finished
// sound is swept away. Each operation returns the handle for chaining and, on an invalid handle,
// only touches the handle's own fields.
class SMSound {
 public:
  std::string Name;
  engine::Ref<engine::AudioSource> Source;  // none for a refused sound
  bool IsLoading = false;                   // its clip is on its way
  engine::RoutineId LoadingRoutine = 0;     // so that a stop can cancel the load
  bool IsPossessedLoading = false;          // holds the manager's single loading slot
  float SelfVolume = 1.f;
  bool IsAttachedToObject = false;          // the source follows Attach every frame
  engine::Ref<engine::GameObject> Attach;
  bool IsValid = false;

  SMSound() = default;
  SMSound(std::string name, SoundManager* manager);

  float GetVolume() const { return SelfVolume; }
  // The source plays at `volume` times the user's corrected sound volume.
  SMSound& SetVolume(float volume);
  SMSound& SetLooped(bool looped);
  // A pausable sound holds while the listener is paused; an interface sound plays through.
  SMSound& SetPausable(bool pausable);
  SMSound& Set3D(bool is3D);
  SMSound& AttachToObject(engine::Transform* objectToAttach);
  SMSound& SetPosition(const engine::Vector3& position);
  SMSound& Stop();

 private:
  engine::AudioSource* LiveSource() const { return IsValid ? Source.Get() : nullptr; }

  engine::Ref<SoundManager> _manager;
};

}  // namespace core
