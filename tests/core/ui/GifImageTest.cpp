/*
 * Steps a three-frame animation through a world's ticks and checks both the frame index and the
 * texture shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/ui/GifImage.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Image.h"

namespace gifimagetest {

TEST(GifImageTest, PlaysItsFramesOnGameTimeAndLoops) {
  engine::World world;
  auto* gif = engine::GameObject::Create("Preview")->AddComponent<core::GifImage>();
  // The index is -1 while no frames are set.
  EXPECT_EQ(gif->CurrentFrameIndex(), -1);
  gif->SetFrames({std::make_shared<engine::Image>(4, 4, engine::Color(1, 0, 0, 1)),
                  std::make_shared<engine::Image>(4, 4, engine::Color(0, 1, 0, 1)),
                  std::make_shared<engine::Image>(4, 4, engine::Color(0, 0, 1, 1))});
  gif->FramesPerSecond = 4;
  // Every 0.07 s: frame ⌊t × 4⌋ mod 3.
  const std::vector<int> expected = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 0};
  // The fourth tick is at 0.28 s, where 0.28 × 4 = 1.12 gives frame 1; the eleventh, at 0.77 s,
  // gives 3.08, which wraps to frame 0.
  for (int want : expected) {
    world.Tick(0.07f);
    EXPECT_EQ(gif->CurrentFrameIndex(), want);
    EXPECT_EQ(gif->texture(), gif->Frames[size_t(want)].get());
  }
}

}  // namespace gifimagetest
