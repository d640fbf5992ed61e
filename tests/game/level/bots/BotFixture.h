#pragma once
// Small arenas for the bots, built in code: a level of unit cells drawn as text (see
// engine/nav/CellLevel.h) as boxes on the cell layer under a navigation surface, and characters
// made as the arena's templates make them.
#include <gtest/gtest.h>

#include <string>

#include "core/constants/Layers.h"
#include "engine/math/Random.h"
#include "engine/nav/CellLevel.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/level/CharacterFixture.h"
#include "game/level/bots/BotController.h"

namespace hf_test {

class BotFixture : public CharacterFixture {
 protected:
  BotFixture() { engine::Random::InitState(11); }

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

  game::Character* SpawnCharacter(const std::string& name, engine::Vector3 feet) {
    return CharacterFixture::SpawnCharacter(feet, {0, 0, 1}, name);
  }

  // A bot whose brain starts disabled, as the match director creates it.
  game::BotController* SpawnBot(const std::string& name, engine::Vector3 feet) {
    game::Character* character = SpawnCharacter(name, feet);
    auto* bot = character->gameObject()->AddComponent<game::BotController>();
    bot->SetEnabled(false);
    return bot;
  }

  static float Flat(const engine::Vector3& a, const engine::Vector3& b) { return navtest::Flat(a, b); }
};

}  // namespace hf_test
