#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class World;
namespace detail {
class TweenCore;
}

// Runs the tweens of one world in its Update phase: game-time tweens on the frame's scaled delta,
// real-time tweens on the unscaled one. It lives as long as its world (the frame system that
// drives it owns it); tweens left when the world goes are dropped without callbacks.
class TweenManager {
 public:
  // Made by its world on first use (World::Extension); steps itself in the world's frame.
  explicit TweenManager(World& world);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The manager of the current world, created and hooked into its frame on first use; none
  // without a current world.
  static TweenManager* Current();

  void Add(std::shared_ptr<detail::TweenCore> tween);
  void Update();

  // Every live tween matching `pred`, in creation order; tweens added meanwhile are not visited.
  int ForEach(const std::function<bool(detail::TweenCore&)>& pred, const std::function<void(detail::TweenCore&)>& fn);
  int ActiveCount() const;
  int PlayingCount() const;

 private:
  void Compact();

  World* _world;
  std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
};

}  // namespace engine
