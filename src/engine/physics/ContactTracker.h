#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {

// Which collider pairs are touching from one physics step to the next, so that a contact begins
// once and a trigger overlap ends once.
class ContactTracker {
 public:
  struct Pair {
    Ref<Collider> a, b;
    std::uint32_t idA = 0, idB = 0;
    bool trigger = false;
    std::uint32_t seenStep = 0;
    bool heardA = false, heardB = false;  // each side has been told it began
  };

  // The pair touches in `step`; true when it did not touch before (the contact begins).
  bool Touch(Collider& a, Collider& b, bool trigger, std::uint32_t step);
  // The collider `receiver` of the pair (a, b) is being told that their contact began.
  void MarkHeard(std::uint32_t a, std::uint32_t b, std::uint32_t receiver);

  // Ends every pair not seen in `step`, calling `ended(pair)` for each.
  template <class F>
  void EndUnseen(std::uint32_t step, F&& ended) {
    for (auto it = _pairs.begin(); it != _pairs.end();) {
      if (it->second.seenStep == step) {
        ++it;
        continue;
      }
      Pair p = std::move(it->second);
      it = _pairs.erase(it);
      ended(p);
    }
  }
  // Ends every pair of a collider that left the world, calling `ended(pair)` for each.
  template <class F>
  void Forget(std::uint32_t id, F&& ended) {
    for (auto it = _pairs.begin(); it != _pairs.end();) {
      if (it->second.idA != id && it->second.idB != id) {
        ++it;
        continue;
      }
      Pair p = std::move(it->second);
      it = _pairs.erase(it);
      ended(p);
    }
  }

 private:
  static std::uint64_t Key(std::uint32_t a, std::uint32_t b);

  std::unordered_map<std::uint64_t, Pair> _pairs;
};

}  // namespace engine
