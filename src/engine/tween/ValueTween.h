#pragma once
#include <functional>

#include "engine/math/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

// Arithmetic the value tweens need, for every animatable type.
inline float TweenAdd(float a, float b) { return a + b; }
inline float TweenSub(float a, float b) { return a - b; }
inline float TweenScale(float a, float k) { return a * k; }
template <glm::length_t N>
glm::vec<N, float> TweenAdd(const glm::vec<N, float>& a, const glm::vec<N, float>& b) { return a + b; }
template <glm::length_t N>
glm::vec<N, float> TweenSub(const glm::vec<N, float>& a, const glm::vec<N, float>& b) { return a - b; }
template <glm::length_t N>
glm::vec<N, float> TweenScale(const glm::vec<N, float>& a, float k) { return a * k; }
inline Color TweenAdd(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color TweenSub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color TweenScale(const Color& a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }

// A value read through a getter and written through a setter, moving from its value at start-up
// to `end` (or by `end`, when relative).
template <class T>
class ValueTween final : public TweenCore {
 public:
  ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, const T& end)
      : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

 protected:
  bool Startup() override {
    if (!_fromSet) _start = _getter();
    _final = relative && !_fromSet ? TweenAdd(_start, _end) : _end;
    _change = TweenSub(_final, _start);
    return true;
  }
  void Apply(float eased, int rounds) override {
    // The end of a plain round is written as given, free of rounding.
    if (rounds == 0 && eased == 1.f)
      _setter(_final);
    else
      _setter(TweenAdd(_start, TweenScale(_change, float(rounds) + eased)));
  }
  bool MakeFrom() override {
    const T present = _getter();
    _start = relative ? TweenAdd(present, _end) : _end;
    _end = present;
    _fromSet = true;
    _setter(_start);
    return true;
  }
  void ReleaseTarget() override {
    _getter = nullptr;
    _setter = nullptr;
  }

 private:
  std::function<T()> _getter;
  std::function<void(const T&)> _setter;
  T _start{}, _end{}, _final{}, _change{};
  bool _fromSet = false;
};

}  // namespace engine::detail
