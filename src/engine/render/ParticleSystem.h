#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace engine {

// A particle effect: a cycle of `duration` seconds that may repeat, its child objects (fixed
// parts shown while it plays, hidden once it stops) and moving particles drawn as camera-facing
// billboards. Particles are emitted as a burst at the start of each cycle and at steady rates
// over time and over distance moved while it plays, fly in world space from where the system was, fall with gravity and fade and
// grow or shrink over their life. A stopped system emits no more but lets its particles finish.
class ParticleSystem : public Component {
 public:
  struct Particle {
    Vector3 position, velocity;
    float age = 0, lifetime = 1, size = 1;
    Color color{1, 1, 1, 1};
  };
  // What the renderer draws for one particle at its current age.
  struct Billboard {
    Vector3 position;
    float size;
    Color color;
  };

  float duration = 5;  // seconds of game time per cycle
  bool loop = false;
  bool playOnAwake = false;

  int burstCount = 0;       // particles at the start of each cycle
  float rateOverTime = 0;   // particles per second while playing
  float rateOverDistance = 0;  // particles per unit the system moves while playing
  int maxParticles = 256;   // emission waits while this many live
  float startLifetime = 1;  // seconds, shortened at random by up to lifetimeRandom of it
  float lifetimeRandom = 0;
  float startSpeed = 0;     // units per second, lowered at random by up to speedRandom of it
  float speedRandom = 0;
  float startSize = 0.2f;   // billboard edge, lowered at random by up to sizeRandom of it
  float sizeRandom = 0;
  Color startColor{1, 1, 1, 1};
  Color startColorAlt{1, 1, 1, 1};  // each particle takes a random mix of the two colours
  bool randomColor = false;
  float gravity = 0;        // units per second squared, downward
  float drag = 0;           // fraction of the speed lost per second
  float spread = 180;       // degrees from straight up a particle may fly; 180: every way
  float shapeRadius = 0;    // particles start anywhere within this sphere
  float endSize = 1;        // size at the end of life, as a share of the start size
  float endAlpha = 0;       // alpha at the end of life, as a share of the start alpha
  std::uint32_t seed = 1;   // same seed, same particles (each play takes the next stream)

  void Play();
  void Stop();
  // Removes the live particles at once.
  void Clear() { _particles.clear(); }
  bool isPlaying() const { return _playing; }
  // Seconds into the current cycle.
  float time() const { return _time; }
  const std::vector<Particle>& particles() const { return _particles; }
  // Appends the live particles as they look now.
  void AppendBillboards(std::vector<Billboard>& out) const;

  static const std::vector<ParticleSystem*>& allEnabled();

 protected:
  // A system that plays on awake plays again each time it is enabled (a re-triggered effect).
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SetPartsActive(bool active);
  void Emit(int count);
  void Simulate(float dt);
  float Random01() { return std::uniform_real_distribution<float>(0.f, 1.f)(_random); }
  Vector3 RandomDirection();

  bool _playing = false;
  float _time = 0;
  float _emitDebt = 0;  // fractional particles owed by the rates
  Vector3 _lastPosition{0};
  std::uint32_t _plays = 0;
  std::mt19937 _random;
  std::vector<Particle> _particles;
};

}  // namespace engine
