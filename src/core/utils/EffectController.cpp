#include "core/utils/EffectController.h"

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"

namespace core {

void EffectController::Start() {
  if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
  auto* particles = gameObject()->GetComponentInChildren<engine::ParticleSystem>();
  if (!particles) {
    // Nothing would ever end the effect: it goes now rather than lingering for the whole scene.
    engine::Log::Warning("EffectController: no ParticleSystem on " + name() + "; effect removed");
    Destroy(gameObject());
    return;
  }
  particles->Play();
  Invoke("DestroyEffect", particles->duration, [this] { Destroy(gameObject()); });
}

}  // namespace core
