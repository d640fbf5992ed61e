/*
 * Checks how scene switches, fades and the managers bound to a scene work together, using scenes
 * built in code and a counter of builds. The fixture starts in "Preloader" with a host object that
 * survives loads and carries both the scene manager and a manager for "SampleScene". Tests request
 * a switch, run frames until the fades end, then compare state names, builds and the journal of
 * Init and Release calls. A last test, without the fixture, covers layer masks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/constants/Layers.h"
#include "core/managers/BaseSceneManager.h"
#include "core/managers/ScenesManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFader.h"
#include "support/CodeSceneSource.h"

namespace scenestest {

using core::BaseSceneManager;
using core::ScenesManager;
using engine::GameObject;

// Writes "Init" and "Release" into a shared journal so the pairing can be checked.
struct ArenaManager : BaseSceneManager {
  // Has to point at a live vector before the first frame in which the scene is active, because
  // Init and Release write through it unchecked.
  std::vector<std::string>* journal = nullptr;
  std::string GetSceneName() const override { return "SampleScene"; }
  void Init() override { journal->push_back("Init"); }
  void Release() override { journal->push_back("Release"); }
};

// Leaves GetSceneName as inherited, so it names no scene of its own.
struct NowhereManager : BaseSceneManager {
  int* inits = nullptr;  // outside: the manager may go with its scene
  void Init() override { ++*inits; }
};

class ScenesTest : public ::testing::Test {
 protected:
  ScenesTest() {
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    source->Add("Preloader").Add("SampleScene").Add("Other");
    _source = source;
    // The source must be in place before the first load, which takes "Preloader" from it.
    world.SetSceneSource(source);
    world.LoadSceneNow("Preloader");
    GameObject* host = GameObject::Create("GameManager");
    // Without this the host would go with the first scene switch, and both manager pointers below
    // would dangle.
    world.DontDestroyOnLoad(host);
    scenes = host->AddComponent<ScenesManager>();
    arena = host->AddComponent<ArenaManager>();
    arena->journal = &journal;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.f / 60.f);
  }
  // Runs frames until no fade is left (a fade both ways takes 0.5 s at speed 2).
  void FinishFades() {
    // The limit of 600 frames is ten seconds of game time, so a fade that never ends fails the
    // test instead of hanging it. A pending load is waited for too, even when no fade is running.
    for (int i = 0; i < 600 && (engine::SceneFader::IsFading() || world.IsSceneLoadPending()); ++i) Frames(1);
    Frames(2);
  }
  int Builds() const { return _source->builds; }

  // Journals first: the world, destroyed before them, releases the managers that write there.
  std::vector<std::string> journal;
  std::vector<std::string> late;
  engine::World world;
  ScenesManager* scenes = nullptr;
  ArenaManager* arena = nullptr;

 private:
  // Shared with the world and kept here under its concrete type, which has the build counter.
  std::shared_ptr<testsupport::CodeSceneSource> _source;
};

TEST_F(ScenesTest, SwitchGoesThroughAFadeAndRemembersWhereItCameFrom) {
  scenes->SwitchToScene("SampleScene", false);
  Frames(2);
  EXPECT_TRUE(engine::SceneFader::IsFading());
  // Two frames in, the overlay already shows but the old scene is still the current one; only the
  // "next" query names the target.
  EXPECT_EQ(scenes->GetCurrentState(), "Preloader");
  EXPECT_EQ(scenes->GetNextOrCurrentState(), "SampleScene");
  EXPECT_GT(engine::SceneFader::OverlayColor().a, 0.f);
  FinishFades();
  EXPECT_EQ(scenes->GetCurrentState(), "SampleScene");
  EXPECT_EQ(scenes->GetPreviousState(), "Preloader");
  EXPECT_EQ(engine::SceneFader::OverlayColor().a, 0.f);
  EXPECT_EQ(journal, (std::vector<std::string>{"Init"}));
}

TEST_F(ScenesTest, ActiveSceneIsReloadedOnlyWhenForced) {
  scenes->SwitchToScene("SampleScene", false);
  FinishFades();
  const int builds = Builds();

  scenes->SwitchToScene("SampleScene", false);
  FinishFades();
  EXPECT_EQ(Builds(), builds);

  scenes->SwitchToScene("SampleScene", true);
  FinishFades();
  EXPECT_EQ(Builds(), builds + 1);
  // The unforced request leaves no trace, and the forced one releases the manager before
  // initialising it again.
  EXPECT_EQ(journal, (std::vector<std::string>{"Init", "Release", "Init"}));
}

TEST_F(ScenesTest, RequestForTheFadesOwnTargetIsIgnored) {
  scenes->SwitchToScene("SampleScene", false);
  Frames(3);
  ASSERT_TRUE(engine::SceneFader::IsFading());
  scenes->SwitchToScene("SampleScene", false);
  FinishFades();
  EXPECT_EQ(Builds(), 2);  // the preloader and one arena
  EXPECT_EQ(journal, (std::vector<std::string>{"Init"}));
}

TEST_F(ScenesTest, RequestsDuringAFadeWaitAndOnlyTheLastOneRuns) {
  scenes->SwitchToScene("SampleScene", false);
  Frames(3);
  ASSERT_TRUE(engine::SceneFader::IsFading());
  scenes->SwitchToScene("Other", false);
  scenes->SwitchToScene("Preloader", true);
  Frames(3);
  EXPECT_EQ(scenes->GetNextOrCurrentState(), "SampleScene");  // the running fade is not cut short
  FinishFades();
  // Covers the queued switch, should the first wait return between the two fades.
  FinishFades();
  EXPECT_EQ(scenes->GetCurrentState(), "Preloader");
  // Preloader, arena and preloader again make three.
  EXPECT_EQ(Builds(), 3);  // "Other" was never loaded
  EXPECT_EQ(journal, (std::vector<std::string>{"Init", "Release"}));
}

TEST_F(ScenesTest, ManagerRegisteredWhileItsSceneIsActiveInitialisesOnItsFirstFrame) {
  scenes->SwitchToScene("SampleScene", false);
  FinishFades();
  auto* lateManager = GameObject::Create("Late")->AddComponent<ArenaManager>();
  // Early enough: adding the component does not call Init, its first frame does.
  lateManager->journal = &late;
  EXPECT_TRUE(late.empty());
  Frames(1);
  EXPECT_EQ(late, (std::vector<std::string>{"Init"}));
}

TEST_F(ScenesTest, ManagerWithoutASceneNeverInitialises) {
  int inits = 0;
  auto* manager = GameObject::Create("Nowhere")->AddComponent<NowhereManager>();
  manager->inits = &inits;
  // The object is not kept across loads, so the switch may destroy it. The reference can be tested
  // afterwards, where the raw pointer could dangle.
  engine::Ref<NowhereManager> nowhere(manager);
  Frames(1);
  scenes->SwitchToScene("SampleScene", false);
  FinishFades();
  EXPECT_EQ(inits, 0);
  if (nowhere) {
    EXPECT_FALSE(nowhere->IsInited());
  }
}

TEST(LayersTest, MasksFromLayerLists) {
  // Layer n stands for bit n: 1 << 8 is 256.
  EXPECT_EQ(core::Layers::onlyIncluding({8}), 256);
  EXPECT_EQ(core::Layers::everythingBut({8}), ~256);
  EXPECT_EQ(core::Layers::onlyIncluding({core::Layers::CELL, core::Layers::CHARACTER}), 256 | 512);
  // Bit 31 is the sign bit, so the mask is the most negative int and not a positive number.
  EXPECT_EQ(core::Layers::onlyIncluding({31}), int(0x80000000u));
  EXPECT_EQ(core::Layers::onlyIncluding({}), 0);
}

}  // namespace scenestest
