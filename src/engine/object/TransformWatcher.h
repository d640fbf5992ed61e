#pragma once

namespace engine {

// A system that mirrors world poses (physics) watches the transforms it mirrors: a change of a
// watched transform's values, parent or object layer, or of any ancestor's values, is told at once,
// so the system visits only what changed instead of everything it mirrors.
class TransformWatcher {
 public:
  virtual void Changed() = 0;
  virtual void LayerChanged() { Changed(); }

 protected:
  ~TransformWatcher() = default;
};

}  // namespace engine
