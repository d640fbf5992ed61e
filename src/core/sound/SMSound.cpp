/*
 * Implements the chained operations of a sound handle. The setters reach the audio source through
 * LiveSource(), which gives null on an invalid handle, so calls on a refused or swept sound pass
 * without effect on any source.
 */
#include "core/sound/SMSound.h"

#include "core/sound/SoundManager.h"

namespace core {

SMSound::SMSound(std::string name, SoundManager* manager) : Name(std::move(name)), _manager(manager) {}

SMSound& SMSound::SetVolume(float volume) {
  // Kept even without a live source, and read again when the user's volume changes: 0.5 here under
  // a corrected volume of 0.8 plays at 0.4.
  SelfVolume = volume;
  SoundManager* manager = _manager.Get();
  if (engine::AudioSource* source = LiveSource(); source && manager)
    source->SetVolume(volume * manager->GetSettings().GetSoundVolumeCorrected());
  return *this;
}

SMSound& SMSound::SetLooped(bool looped) {
  if (engine::AudioSource* source = LiveSource()) source->SetLoop(looped);
  return *this;
}

SMSound& SMSound::SetPausable(bool pausable) {
  if (engine::AudioSource* source = LiveSource()) source->SetIgnoreListenerPause(!pausable);
  return *this;
}

SMSound& SMSound::Set3D(bool is3D) {
  if (engine::AudioSource* source = LiveSource()) source->SetSpatialBlend(is3D ? 1.f : 0.f);
  return *this;
}

SMSound& SMSound::AttachToObject(engine::Transform* objectToAttach) {
  IsAttachedToObject = true;
  // A null target clears Attach but leaves the flag set; the manager's LateUpdate then finds no
  // target and does not move the source.
  Attach = objectToAttach ? objectToAttach->gameObject() : nullptr;
  if (engine::AudioSource* source = LiveSource(); source && objectToAttach)
    source->transform().SetPosition(objectToAttach->position());
  return *this;
}

SMSound& SMSound::SetPosition(const engine::Vector3& position) {
  if (engine::AudioSource* source = LiveSource()) source->transform().SetPosition(position);
  return *this;
}

SMSound& SMSound::Stop() {
  if (SoundManager* manager = _manager.Get(); manager && IsValid) manager->Stop(*this);
  return *this;
}

}  // namespace core
