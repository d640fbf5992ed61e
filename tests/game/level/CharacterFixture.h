#pragma once
// Small arenas built in code: floor cells on the cell layer, obstacles, and characters made as
// the arena's templates make them (body, capsule, containers, a rig with its controller).
#include <gtest/gtest.h>

#include <string>

#include "core/constants/Layers.h"
#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/render/Label.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/level/Character.h"

namespace hf_test {

class CharacterFixture : public PhysicsFixture {
 protected:
  static constexpr float RADIUS = 0.3f;
  static constexpr float HEIGHT = 1.f;

  // A floor of unit cells, top at y = `top`, over x in [x0, x1) and z in [z0, z1).
  void Floor(float x0, float x1, float z0 = -3, float z1 = 3, float top = 0) {
    Box("Floor", {(x0 + x1) / 2, top - 0.5f, (z0 + z1) / 2}, {x1 - x0, 1, z1 - z0}, core::Layers::CELL);
  }
  engine::GameObject* Obstacle(engine::Vector3 center, engine::Vector3 size) {
    return Box("Obstacle", center, size, core::Layers::CELL);
  }

  // A character standing at `feet`, facing `facing`, with a name label and a controller.
  // Without `withRig` it has no model yet (a skin whose template is missing).
  game::Character* SpawnCharacter(engine::Vector3 feet, engine::Vector3 facing = {0, 0, 1},
                                  const std::string& name = "Runner", bool withRig = true) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetLayer(core::Layers::CHARACTER);
    go->transform().SetPosition(feet);
    go->transform().SetRotation(engine::math::LookRotation(facing));
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetFreezeRotation(true);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(RADIUS);
    capsule->SetHeight(HEIGHT);
    capsule->SetCenter({0, HEIGHT / 2, 0});
    engine::GameObject* skin = engine::GameObject::Create("SkinContainer", &go->transform());
    if (withRig) {
      engine::GameObject* rig = engine::GameObject::Create("Rig", &skin->transform());
      rig->AddComponent<engine::Animator>();
      rig->AddComponent<engine::MeshRenderer>();
    }
    engine::GameObject* text = engine::GameObject::Create("TextSkinContainer", &go->transform());
    engine::GameObject::Create("Label", &text->transform())->AddComponent<engine::Label>()->style.color = NAME_COLOR;
    engine::GameObject::Create("TrailSkinContainer", &go->transform());
    engine::GameObject::Create("EffectsContainer", &go->transform());
    return go->AddComponent<game::Character>();
  }

  static engine::Vector3 Position(const game::Character* c) { return c->transform().position(); }
  static bool Flag(game::Character* c, const char* name) { return c->animator()->GetBool(name); }

  static constexpr engine::Color NAME_COLOR{0.2f, 0.4f, 0.9f, 1};

  ~CharacterFixture() override { engine::Tweens::KillAll(); }
};

}  // namespace hf_test
