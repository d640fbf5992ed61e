// Nine bots wander every shipped level: the navigation they are given and the way they follow it
// must keep them moving and on the level. Bots do shove each other (a climbing bot is moved by
// tween and pushes hard), and a shove near an edge can throw one off: one loss a level is allowed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BotFixture.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "game/GameComponents.h"
#include "game/level/bots/RaceBotHelper.h"

namespace botlevelstest {

using engine::GameObject;
using game::BotController;
using game::RaceBotHelper;

class BotLevelsTest : public hf_test::BotFixture {
 protected:
  BotLevelsTest() {
    game::RegisterGameComponents();
    engine::Resources::SetRoot("");
  }
};

TEST_F(BotLevelsTest, WanderingBotsKeepMovingAndStayOnEveryLevel) {
  for (int l = 1; l <= 20; ++l) {
    const std::string path = std::string("Prefabs/Levels/Level") + (l < 10 ? "0" : "") + std::to_string(l);
    ASSERT_TRUE(engine::Resources::Exists(path)) << path;
    GameObject* container = GameObject::Create("LevelContainer");
    auto* surface = container->AddComponent<engine::NavMeshSurface>();
    engine::Instantiate(path, &container->transform());
    surface->BuildNavMesh();
    std::vector<engine::Ref<BotController>> bots;
    while (bots.size() < 9) {
      const auto spot = RaceBotHelper::FindNearestPoint(RaceBotHelper::GetRandomLocation(), 0.5f);
      if (!spot) continue;
      GameObject* go = engine::Instantiate("Prefabs/Characters/BotCharacter");
      go->transform().SetPosition(*spot);
      bots.emplace_back(go->GetComponent<BotController>());
    }
    StepSeconds(30);
    float stuck = 0, trying = 0;
    int alive = 0;
    for (auto& bot : bots) {
      if (!bot) continue;
      ++alive;
      stuck += bot->GetStuckTime();
      trying += bot->GetTryingTime();
      engine::Object::DestroyImmediate(bot->gameObject());
    }
    EXPECT_GE(alive, 8) << path << ": bots walk off the level";
    EXPECT_GT(trying, 9 * 10.f) << path;
    EXPECT_LT(stuck, 0.05f * trying) << path;
    engine::Object::DestroyImmediate(container);
  }
}

}  // namespace botlevelstest
