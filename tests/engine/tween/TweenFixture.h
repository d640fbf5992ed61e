/*
 * Gives each tween test a world of its own to tick by hand, and gathers log lines of Warning level
 * or above in `logged`. A derived SetUp has to call this one.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace hf_test {

// A world with the library at its boot settings; frames of 1/64 s add up exactly.
class TweenFixture : public testing::Test {
 protected:
  static constexpr float kDt = 1.f / 64.f;

  void SetUp() override {
    engine::Tweens::Init(false, true, engine::TweenLogLevel::Default);
    engine::Tweens::SetDefaultEase(engine::Ease::OutQuad);
    _sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
      if (level >= engine::LogLevel::Warning) logged.emplace_back(line);
    });
  }
  // The sink's lambda holds `this`, so it must go before the fixture does.
  void TearDown() override { engine::Log::RemoveSink(_sink); }

  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) world.Tick(dt);
  }
  // Rounds to whole frames: 0.3 s is 19.2 frames and runs 19.
  void Run(float seconds, float dt = kDt) { Frames(int(std::lround(seconds / dt)), dt); }

  engine::World world;
  std::vector<std::string> logged;

 private:
  int _sink = -1;
};

}  // namespace hf_test
