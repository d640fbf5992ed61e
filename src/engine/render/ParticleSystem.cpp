/*
 * Runs particle effects on the CPU. Play starts a cycle with a burst, Update then ages and moves
 * the particles, emits what the rates owe and loops or stops at the end of the cycle, and
 * AppendBillboards turns the survivors into what is drawn. Enabled systems sit in one static list
 * that the renderer walks.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
std::vector<ParticleSystem*>& Enabled() {
  static std::vector<ParticleSystem*> systems;
  return systems;
}
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::allEnabled() { return Enabled(); }

void ParticleSystem::OnEnable() {
  Enabled().push_back(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  std::erase(Enabled(), this);
  // A hidden effect shows nothing: an old burst must not reappear when it is shown again.
  Clear();
}

void ParticleSystem::Play() {
  _playing = true;
  _time = 0;
  _emitDebt = 0;
  // Distance is counted from here, so movement before the play emits nothing.
  _lastPosition = transform().position();
  // Seeded before the burst so that it draws from the new stream. The first play uses the seed
  // itself, and later ones add a multiple that wraps as unsigned.
  _random.seed(seed + 0x9E3779B9u * _plays++);
  SetPartsActive(true);
  Emit(burstCount);
}

void ParticleSystem::Stop() {
  _playing = false;
  _time = 0;
  SetPartsActive(false);
}

void ParticleSystem::SetPartsActive(bool active) {
  for (size_t i = 0; i < transform().childCount(); ++i) transform().GetChild(i)->gameObject()->SetActive(active);
}

Vector3 ParticleSystem::RandomDirection() {
  // Uniform over the cap within `spread` of straight up.
  const float cosMax = std::cos(glm::radians(std::clamp(spread, 0.f, 180.f)));
  // Equal steps in height cover equal areas of a sphere, so a uniform y spreads directions evenly.
  // A spread of 90 gives y from 0 to 1.
  const float y = 1 - Random01() * (1 - cosMax);
  const float r = std::sqrt(std::max(0.f, 1 - y * y));
  const float a = Random01() * 2 * math::PI;
  return {r * std::cos(a), y, r * std::sin(a)};
}

void ParticleSystem::Emit(int count) {
  const Vector3 origin = transform().position();
  const float room = float(std::max(0, maxParticles - int(_particles.size())));
  count = std::min(count, int(room));
  for (int i = 0; i < count; ++i) {
    Particle p;
    const Vector3 dir = RandomDirection();
    // The cube root offsets the crowding a plain random radius would cause near the centre.
    p.position = origin + dir * (shapeRadius * std::cbrt(Random01()));
    p.velocity = dir * (startSpeed * (1 - speedRandom * Random01()));
    // The floor keeps the division by lifetime in AppendBillboards away from zero.
    p.lifetime = std::max(0.01f, startLifetime * (1 - lifetimeRandom * Random01()));
    p.size = startSize * (1 - sizeRandom * Random01());
    p.color = randomColor ? Color::Lerp(startColor, startColorAlt, Random01()) : startColor;
    _particles.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  std::erase_if(_particles, [dt](Particle& p) { return (p.age += dt) >= p.lifetime; });
  // Clamped so that strong drag or a long frame stops a particle and never reverses it: drag 2
  // over 0.1 s keeps 0.8.
  const float keep = std::max(0.f, 1 - drag * dt);
  for (Particle& p : _particles) {
    p.velocity.y -= gravity * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
  }
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime();
  // Runs before the playing check so that a stopped system's particles finish.
  Simulate(dt);
  if (!_playing) return;
  _time += dt;
  const Vector3 at = transform().position();
  _emitDebt += rateOverTime * dt + rateOverDistance * math::Distance(at, _lastPosition);
  _lastPosition = at;
  const int owed = int(_emitDebt);
  // Carries the fraction over: 10 per second for 0.25 s owes 2.5, emits 2 and keeps 0.5.
  _emitDebt -= float(owed);
  Emit(owed);
  if (_time < duration) return;
  if (loop && duration > 0) {
    // Keeps the overshoot so cycles do not drift: 5.1 s into a 5 s cycle restarts at 0.1.
    _time = std::fmod(_time, duration);
    Emit(burstCount);
  } else {
    Stop();
  }
}

void ParticleSystem::AppendBillboards(std::vector<Billboard>& out) const {
  for (const Particle& p : _particles) {
    const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    Color c = p.color;
    c.a *= 1 + (endAlpha - 1) * t;
    out.push_back({p.position, p.size * (1 + (endSize - 1) * t), c});
  }
}

}  // namespace engine
