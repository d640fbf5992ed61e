/*
 * Times a frame between BeginFrame and EndFrame while Scope objects opened in between charge their
 * time to a phase of the shared instance. EndFrame gives the remainder to the simulation and
 * passes the frame to Add, which updates the histogram and the slowest list that Percentile and
 * Report read.
 */
#include "engine/time/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

constexpr double SMALLEST = 1e-6;  // seconds at the first bin
constexpr double GROWTH = 1.01;
constexpr int BINS = 1800;  // up to about 60 s
constexpr const char* PHASE_NAMES[FrameStats::PhaseCount] = {"simulation", "ui", "render", "swap"};

double Ms(double seconds) { return seconds * 1000.0; }

}  // namespace

FrameStats& FrameStats::Instance() {
  static FrameStats stats;
  return stats;
}

void FrameStats::SetClock(std::function<double()> clock) { _clock = std::move(clock); }

double FrameStats::Now() const {
  if (_clock) return _clock();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FrameStats::Reset() {
  _bins.clear();
  _count = 0;
  _slowest.clear();
  _inFrame = false;
  _innerTime = 0;
}

void FrameStats::BeginFrame() {
  if (!_enabled) return;
  _inFrame = true;
  _current = Frame{};
  _innerTime = 0;
  _frameStart = Now();
}

void FrameStats::EndFrame() {
  if (!_enabled || !_inFrame) return;
  _inFrame = false;
  _current.index = _count + 1;
  _current.seconds = Now() - _frameStart;
  double timed = 0;
  for (int p = Ui; p < PhaseCount; ++p) timed += _current.phases[size_t(p)];
  // A 16 ms frame with 3 ms ui, 5 ms render and 2 ms swap leaves 6 ms here.
  _current.phases[Simulation] = std::max(0.0, _current.seconds - timed);
  Add(_current);
}

FrameStats::Scope::Scope(Phase phase) : _phase(phase) {
  FrameStats& s = Instance();
  if (!s._enabled || !s._inFrame) return;
  _stats = &s;
  _innerBefore = s._innerTime;
  _start = s.Now();
}

FrameStats::Scope::~Scope() {
  if (!_stats || !_stats->_inFrame) return;
  const double elapsed = _stats->Now() - _start;
  const double inner = _stats->_innerTime - _innerBefore;
  _stats->_current.phases[size_t(_phase)] += std::max(0.0, elapsed - inner);
  // Set, not added to: `elapsed` already contains the nested scopes. With a 4 ms Ui scope inside a
  // 10 ms Render scope, Render is charged 6 ms and the scope around both sees 10 ms, not 14.
  _stats->_innerTime = _innerBefore + elapsed;
}

int FrameStats::BinOf(double seconds) {
  // Written as a negation so that NaN lands in bin 0 too, along with zero and negative times.
  if (!(seconds > SMALLEST)) return 0;
  // 16 ms falls in bin 972, which BinValue reads back as its middle, about 15.94 ms.
  return std::min(BINS - 1, int(std::log(seconds / SMALLEST) / std::log(GROWTH)));
}

double FrameStats::BinValue(int bin) { return SMALLEST * std::pow(GROWTH, bin + 0.5); }

void FrameStats::Add(const Frame& frame) {
  if (_bins.empty()) _bins.assign(BINS, 0);
  ++_bins[size_t(BinOf(frame.seconds))];
  ++_count;
  auto slower = [](const Frame& a, const Frame& b) { return a.seconds > b.seconds; };
  if (_slowest.size() < SLOWEST || frame.seconds > _slowest.back().seconds) {
    // Equal times go after those already listed, so the earlier frame ranks first.
    _slowest.insert(std::upper_bound(_slowest.begin(), _slowest.end(), frame, slower), frame);
    if (_slowest.size() > SLOWEST) _slowest.pop_back();
  }
}

double FrameStats::Percentile(double p) const {
  // Also guards the loop below, since the bins are not allocated before the first Add.
  if (_count == 0) return 0;
  // At least 1, or p = 0 would stop at bin 0 even when that is empty. With 10 frames, p = 0.95
  // gives rank 10.
  const auto rank = std::max<std::uint64_t>(1, std::uint64_t(std::ceil(std::clamp(p, 0.0, 1.0) * double(_count))));
  std::uint64_t seen = 0;
  for (int b = 0; b < BINS; ++b) {
    seen += _bins[size_t(b)];
    if (seen >= rank) return BinValue(b);
  }
  return BinValue(BINS - 1);
}

std::string FrameStats::Report() const {
  char buf[160];
  std::snprintf(buf, sizeof buf, "{\"frames\":%llu,\"median_ms\":%.3f,\"p95_ms\":%.3f,\"p99_ms\":%.3f,\"slowest\":[",
                static_cast<unsigned long long>(_count), Ms(Percentile(0.5)), Ms(Percentile(0.95)),
                Ms(Percentile(0.99)));
  std::string out = buf;
  for (size_t i = 0; i < _slowest.size(); ++i) {
    const Frame& f = _slowest[i];
    std::snprintf(buf, sizeof buf, "%s{\"frame\":%llu,\"ms\":%.3f", i ? "," : "",
                  static_cast<unsigned long long>(f.index), Ms(f.seconds));
    out += buf;
    for (int p = 0; p < PhaseCount; ++p) {
      std::snprintf(buf, sizeof buf, ",\"%s_ms\":%.3f", PHASE_NAMES[p], Ms(f.phases[size_t(p)]));
      out += buf;
    }
    out += "}";
  }
  return out + "]}";
}

}  // namespace engine
