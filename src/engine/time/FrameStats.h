#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Frame times over a whole run, kept in bounded memory: a histogram with 1 % wide bins for the
// percentiles, and the slowest frames with their phases. Off by default: the scopes then cost a
// flag test.
class FrameStats {
 public:
  // Where the time of a frame went: the UI (layout, events, geometry), the renderer's own work
  // (without the UI geometry it asks for; the GPU's shows in the swap), the buffer swap, and the
  // simulation: everything else in the frame (input, fixed steps, updates, scene switches).
  enum Phase { Simulation = 0, Ui, Render, Swap, PhaseCount };
  struct Frame {
    std::uint64_t index = 0;  // 1-based
    double seconds = 0;
    std::array<double, PhaseCount> phases{};
  };
  static constexpr size_t SLOWEST = 5;

  static FrameStats& Instance();
  bool enabled() const { return _enabled; }
  void SetEnabled(bool on) { _enabled = on; }
  // Seconds on a steady clock; tests put in their own.
  void SetClock(std::function<double()> clock);
  void Reset();

  void BeginFrame();
  void EndFrame();
  // Counts the time until its end to `phase` (less any scope opened inside it).
  class Scope {
   public:
    explicit Scope(Phase phase);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FrameStats* _stats = nullptr;
    Phase _phase;
    double _start = 0;
    double _innerBefore = 0;
  };

  // A finished frame (also for callers that time frames themselves).
  void Add(const Frame& frame);
  std::uint64_t frames() const { return _count; }
  // The time below which `p` (0..1) of the frames fall, within the bins' 1 %; 0 with no frames.
  double Percentile(double p) const;
  // Slowest first.
  const std::vector<Frame>& slowest() const { return _slowest; }
  // One line of JSON: frame count, median, p95 and p99 in ms, the slowest frames' phases.
  std::string Report() const;

 private:
  static int BinOf(double seconds);
  static double BinValue(int bin);
  double Now() const;

  bool _enabled = false;
  std::function<double()> _clock;
  std::vector<std::uint64_t> _bins;
  std::uint64_t _count = 0;
  std::vector<Frame> _slowest;
  // The frame being timed.
  bool _inFrame = false;
  double _frameStart = 0;
  Frame _current;
  double _innerTime = 0;  // time of the scopes open now, for the one around them
};

}  // namespace engine
