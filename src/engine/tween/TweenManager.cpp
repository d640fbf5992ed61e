/*
 * Keeps the tweens of one world and steps them from a system registered in its Update phase.
 * Callbacks may add or kill tweens during a pass, so additions go to the end of the list and kills
 * only set a flag. Compact is the one place that removes entries, after the pass is over.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/object/World.h"
#include "engine/tween/TweenCore.h"

namespace engine {

TweenManager::TweenManager(World& world) : _world(&world) {
  // The system captures `this`, so the manager must stay at one address.
  world.AddSystem(FramePhase::Update, [this] { Update(); });
}

TweenManager::~TweenManager() {
  for (auto& t : _tweens) t->Abandon();
}

TweenManager* TweenManager::Current() {
  World* world = World::Current();
  return world ? &world->Extension<TweenManager>() : nullptr;
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) { _tweens.push_back(std::move(tween)); }

void TweenManager::Update() {
  const TimeState& time = _world->time();
  const double gameDt = time.deltaTime;
  const double realDt = time.unscaledDeltaTime;
  // Tweens created by callbacks during this pass start next frame.
  const size_t count = _tweens.size();
  // Goes by index because a callback's Add may reallocate the vector; the tween itself does not
  // move.
  for (size_t i = 0; i < count; ++i) {
    detail::TweenCore* t = _tweens[i].get();
    if (!t->IsKilled()) t->Advance(t->realTime ? realDt : gameDt);
  }
  Compact();
}

void TweenManager::Compact() {
  // Released here, outside every callback, so no running callback loses its closure.
  std::erase_if(_tweens, [](const std::shared_ptr<detail::TweenCore>& t) {
    if (!t->IsKilled()) return false;
    t->Release();
    return true;
  });
}

int TweenManager::ForEach(const std::function<bool(detail::TweenCore&)>& pred,
                          const std::function<void(detail::TweenCore&)>& fn) {
  int hits = 0;
  const size_t count = _tweens.size();
  for (size_t i = 0; i < count; ++i) {
    // The copy holds the tween while pred and fn run, even if the vector grows.
    std::shared_ptr<detail::TweenCore> t = _tweens[i];
    if (t->IsKilled() || !pred(*t)) continue;
    ++hits;
    fn(*t);
  }
  return hits;
}

int TweenManager::ActiveCount() const {
  // Killed tweens stay listed until Compact, so the vector's size would count too many.
  return int(std::count_if(_tweens.begin(), _tweens.end(), [](auto& t) { return !t->IsKilled(); }));
}

int TweenManager::PlayingCount() const {
  return int(std::count_if(_tweens.begin(), _tweens.end(), [](auto& t) { return !t->IsKilled() && !t->paused; }));
}

}  // namespace engine
