#pragma once
// Small arenas for the bots, built in code: a level of unit cells drawn as text (see
// engine/nav/CellLevel.h) as physics boxes on the cell layer under a navigation surface, and
// characters standing on it.
#include <gtest/gtest.h>

#include <string>

#include "core/constants/Layers.h"
#include "engine/math/Random.h"
#include "engine/nav/CellLevel.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/Character.h"
#include "game/level/bots/BotController.h"

namespace hf_test {

class BotFixture : public testing::Test {
 protected:
  static constexpr float DT = 0.02f;

  BotFixture() {
    world.SetDrawEnabled(false);
    engine::Random::InitState(11);
  }

  // Cells as boxes with their tops at y = 0 (a digit raises a block of d x 0.25), baked at once.
  engine::NavMeshSurface* BuildLevel(const navtest::Rows& rows) {
    engine::GameObject* level = engine::GameObject::Create("LevelContainer");
    const engine::NavGeometry geometry = navtest::CellLevel(rows);
    for (const auto& box : geometry.boxes()) {
      engine::GameObject* cell = engine::GameObject::Create("Cell", &level->transform());
      cell->SetLayer(core::Layers::CELL);
      cell->transform().SetPosition((box.Bounds.Min + box.Bounds.Max) * 0.5f);
      cell->AddComponent<engine::BoxCollider>()->SetSize(box.Bounds.Max - box.Bounds.Min);
    }
    auto* surface = level->AddComponent<engine::NavMeshSurface>();
    surface->BuildNavMesh();
    return surface;
  }

  // A runner with its feet at `feet`, facing +z.
  game::Character* SpawnCharacter(const std::string& name, engine::Vector3 feet) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetLayer(core::Layers::CHARACTER);
    go->transform().SetPosition(feet);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetFreezeRotation(true);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.f);
    capsule->SetCenter({0, 0.5f, 0});
    auto* character = go->AddComponent<game::Character>();
    character->speed = 5.f;
    character->DeadLineY = -10.f;
    return character;
  }

  // A bot whose brain starts disabled, as the match director creates it.
  game::BotController* SpawnBot(const std::string& name, engine::Vector3 feet) {
    game::Character* character = SpawnCharacter(name, feet);
    auto* bot = character->gameObject()->AddComponent<game::BotController>();
    bot->SetEnabled(false);
    return bot;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Tick(DT);
  }
  void StepSeconds(float seconds) { Steps(int(seconds / DT + 0.5f)); }

  static float Flat(const engine::Vector3& a, const engine::Vector3& b) { return navtest::Flat(a, b); }

  engine::World world;
};

}  // namespace hf_test
