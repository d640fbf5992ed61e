// Stopping tweens: kill and complete, by handle and by target, from inside their own callbacks,
// and what happens when the animated object or the whole world goes away.
#include <memory>
#include <optional>

#include "support/LogCapture.h"
#include "engine/tween/TweenFixture.h"

namespace {

using engine::Component;
using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Object;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;

// Counts the callbacks of the tweens it is handed.
struct CallbackCounts {
  int updates = 0, completes = 0, kills = 0;
  Tween& Watch(Tween& t) {
    return t.OnUpdate([this] { ++updates; }).OnComplete([this] { ++completes; }).OnKill([this] { ++kills; });
  }
};

// A component whose field a tween writes; it says when its memory is gone.
struct Fader : Component {
  float alpha = 1;
  std::shared_ptr<bool> gone = std::make_shared<bool>(false);
  ~Fader() override { *gone = true; }
};

class TweenControlTest : public hf_test::TweenFixture {
 protected:
  Tween FloatTween(float to, float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, to, duration)
        .SetEase(Ease::Linear);
  }
  // A fade of `fader`'s alpha whose setter checks it never touches a destroyed component.
  Tween Fade(Fader* fader, float to, float duration) {
    std::shared_ptr<bool> gone = fader->gone;
    return Tweens::To([fader] { return fader->alpha; },
                      [fader, gone](float v) {
                        ASSERT_FALSE(*gone) << "tween wrote into a destroyed component";
                        fader->alpha = v;
                      },
                      to, duration)
        .SetTarget(fader);
  }
  float value = 0;
};

TEST_F(TweenControlTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
  struct Case {
    const char* name;
    void (*stop)(Tween&);
    float valueAfter;
    int completes;
  };
  const Case cases[] = {
      {"Kill()", [](Tween& t) { t.Kill(); }, 2.5f, 0},
      {"Kill(true)", [](Tween& t) { t.Kill(true); }, 10.f, 1},
      {"Complete()", [](Tween& t) { t.Complete(); }, 10.f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    value = 0;
    CallbackCounts n;
    Tween t = FloatTween(10, 1);
    n.Watch(t);
    Run(0.25f);
    c.stop(t);
    EXPECT_EQ(value, c.valueAfter);
    EXPECT_FALSE(t.IsActive());
    const int updates = n.updates;
    Run(1.f);
    EXPECT_EQ(value, c.valueAfter);
    EXPECT_EQ(n.updates, updates);
    EXPECT_EQ(n.completes, c.completes);
    EXPECT_EQ(n.kills, 1);
    // A second stop on a finished tween does nothing.
    c.stop(t);
    EXPECT_EQ(n.completes, c.completes);
    EXPECT_EQ(n.kills, 1);
  }
}

TEST_F(TweenControlTest, CompletingAnEndlessYoyoFinishesTheRoundItIsIn) {
  Tween t = FloatTween(10, 1).SetLoops(-1, LoopType::Yoyo);
  Run(1.5f);  // on the way back
  EXPECT_NEAR(value, 5, 1e-5f);
  t.Complete();
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenControlTest, CompletingDuringTheDelayStillStartsAndEnds) {
  value = 2;
  bool started = false;
  Tween t = FloatTween(10, 1).SetDelay(5).OnStart([&] { started = true; });
  Frames(3);
  t.Complete();
  EXPECT_TRUE(started);
  EXPECT_EQ(value, 10);
}

TEST_F(TweenControlTest, CallbacksMayStopTheirOwnTween) {
  CallbackCounts n;
  Tween t = FloatTween(10, 1);
  n.Watch(t).OnUpdate([&] {
    ++n.updates;
    if (n.updates == 3) t.Kill();
  });
  Run(1.f);
  EXPECT_EQ(n.updates, 3);
  EXPECT_EQ(n.completes, 0);
  EXPECT_EQ(n.kills, 1);

  // Completing from the completion callback, and killing from it, count once.
  CallbackCounts m;
  Tween u = FloatTween(10, 0.5f);
  m.Watch(u).OnComplete([&] {
    ++m.completes;
    u.Complete();
    u.Kill(true);
  });
  Run(0.5f);
  EXPECT_EQ(m.completes, 1);
  EXPECT_EQ(m.kills, 1);
}

TEST_F(TweenControlTest, TargetLookupsTouchOnlyThatTargetsTweens) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  Tween moveA = Tweens::Move(a->transform(), {4, 0, 0}, 1).SetEase(Ease::Linear);
  Tween scaleA = Tweens::Scale(a->transform(), 2, 1).SetEase(Ease::Linear);
  Tween moveB = Tweens::Move(b->transform(), {4, 0, 0}, 1).SetEase(Ease::Linear);
  Tween tagged = FloatTween(1, 1).SetTarget(static_cast<Object*>(b)).SetId("pulse");
  Run(0.5f);

  EXPECT_TRUE(Tweens::IsTweening(&a->transform()));
  EXPECT_EQ(Tweens::Pause(&b->transform()), 1);
  Run(0.25f);
  EXPECT_NEAR(b->transform().position().x, 2, 1e-5f);  // paused
  EXPECT_EQ(Tweens::Play(&b->transform()), 1);

  // Stop the transform's tweens, completing them (the trail-skin spin does this first).
  EXPECT_EQ(Tweens::Kill(&a->transform(), true), 2);
  EXPECT_EQ(a->transform().position(), (Vector3{4, 0, 0}));
  EXPECT_EQ(a->transform().localScale(), (Vector3{2}));
  EXPECT_FALSE(moveA.IsActive());
  EXPECT_FALSE(scaleA.IsActive());
  EXPECT_FALSE(Tweens::IsTweening(&a->transform()));
  EXPECT_TRUE(moveB.IsActive());

  EXPECT_EQ(Tweens::KillById("pulse"), 1);
  EXPECT_FALSE(tagged.IsActive());
  EXPECT_EQ(Tweens::Kill(nullptr), 0);
  EXPECT_EQ(Tweens::KillAll(), 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenControlTest, DestroyedTargetEndsItsTweensSilently) {
  GameObject* mover = GameObject::Create("Mover");
  Fader* fader = GameObject::Create("Window")->AddComponent<Fader>();
  GameObject* later = GameObject::Create("Later");
  CallbackCounts n;
  Tween move = Tweens::Move(mover->transform(), {4, 0, 0}, 1);
  Tween fade = Fade(fader, 0, 1);
  Tween jump = Tweens::Jump(later->transform(), {1, 0, 0}, 1, 1, 1);
  for (Tween* t : {&move, &fade, &jump}) n.Watch(*t);
  Run(0.25f);

  Object::DestroyImmediate(mover);
  Object::DestroyImmediate(fader->gameObject());
  Object::Destroy(later);  // at the end of the frame: it still runs this frame
  const int updates = n.updates;
  Frames(1);
  EXPECT_EQ(n.updates, updates + 1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  Run(1.f);
  EXPECT_FALSE(jump.IsActive());
  EXPECT_EQ(n.completes, 0);
  EXPECT_EQ(n.kills, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  // Handles of dead tweens stay usable.
  move.Complete();
  fade.Kill(true);
  EXPECT_EQ(n.completes, 0);
  EXPECT_TRUE(logged.empty());  // safe mode keeps this out of the warnings
}

TEST_F(TweenControlTest, WithoutSafeModeADestroyedTargetIsWarnedAbout) {
  Tweens::Init(false, false, engine::TweenLogLevel::Default);
  GameObject* go = GameObject::Create("Mover");
  Tweens::Move(go->transform(), {1, 0, 0}, 1);
  Frames(1);
  Object::DestroyImmediate(go);
  Frames(1);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("Tweens: target destroyed"), std::string::npos);
}

TEST_F(TweenControlTest, ErrorsOnlyLoggingDropsWarnings) {
  Tweens::Init(false, false, engine::TweenLogLevel::ErrorsOnly);
  GameObject* go = GameObject::Create("Mover");
  FloatTween(1, -1);  // negative duration: a warning
  Tweens::Move(go->transform(), {1, 0, 0}, 1);
  Frames(1);
  Object::DestroyImmediate(go);
  Frames(1);
  Tweens::To(std::function<float()>(), [](float) {}, 1, 1);  // an error
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("without getter"), std::string::npos);
}

TEST_F(TweenControlTest, LinkedTweenDiesWithItsOwnerButIsNotFoundByIt) {
  Fader* owner = GameObject::Create("Owner")->AddComponent<Fader>();
  Tween t = FloatTween(10, 1).SetLink(owner);
  EXPECT_EQ(Tweens::Kill(owner), 0);
  Frames(2);
  Object::DestroyImmediate(owner);
  Frames(1);
  EXPECT_FALSE(t.IsActive());
}

// The world owns its tweens: when it goes, kept handles must not reach into what it freed.
TEST(TweenWorldTest, HandlesOutliveTheirWorld) {
  std::optional<engine::World> world(std::in_place);
  float value = 0;
  int completes = 0;
  Tween started = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1, 1).OnComplete([&] {
    ++completes;
  });
  world->Tick(0.1f);
  Tween waiting = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1, 1).SetDelay(1);
  const float before = value;
  world.reset();

  EXPECT_FALSE(started.IsActive());
  started.Complete();
  waiting.Kill(true);
  waiting.SetDelay(0).Play();
  EXPECT_EQ(value, before);
  EXPECT_EQ(completes, 0);
}

TEST(TweenWorldTest, NoWorldNoTween) {
  testsupport::LogCapture log;
  float value = 0;
  Tween t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1, 1);
  EXPECT_FALSE(t.IsActive());
  t.Complete();
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(log.Contains("Tweens: no running world, tween not created"));
  EXPECT_EQ(Tweens::KillAll(), 0);
}

}  // namespace
