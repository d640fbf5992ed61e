#pragma once
// Small physics scenes built in code: boxes for level geometry, capsules and spheres for bodies,
// and a recorder that writes every contact callback as a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace hf_test {

// "A hit B", "A enter B", "A exit B" for every callback its object receives.
class ContactRecorder : public engine::Component {
 public:
  std::vector<std::string>* log = nullptr;
  engine::Collision last;  // the latest collision, copied

  void OnCollisionEnter(const engine::Collision& c) override {
    last = c;
    Write("hit", c.gameObject->name());
  }
  void OnTriggerEnter(engine::Collider* other) override { Write("enter", other->name()); }
  void OnTriggerExit(engine::Collider* other) override { Write("exit", other->name()); }

 private:
  void Write(const char* what, const std::string& other) { log->push_back(name() + " " + what + " " + other); }
};

class PhysicsFixture : public testing::Test {
 protected:
  static constexpr float DT = 0.02f;

  PhysicsFixture() { world.SetDrawEnabled(false); }

  // Steps the current world: the fixture's, or one a test made for itself.

  // A fixed box centred at `center`.
  engine::GameObject* Box(const std::string& name, engine::Vector3 center, engine::Vector3 size = {1, 1, 1},
                          int layer = 0) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetLayer(layer);
    go->transform().SetPosition(center);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
  }
  // A unit floor cell whose top is at y = 0, like the level's cells.
  engine::GameObject* Cell(const std::string& name, float x, float z, int layer = 0) {
    return Box(name, {x, -0.5f, z}, {1, 1, 1}, layer);
  }
  // A character-like body: origin at the feet, capsule above it, upright.
  engine::GameObject* Capsule(const std::string& name, engine::Vector3 feet, float radius = 0.3f,
                              float height = 1.f, int layer = 0) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetLayer(layer);
    go->transform().SetPosition(feet);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetFreezeRotation(true);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(height);
    capsule->SetCenter({0, height / 2, 0});
    return go;
  }
  engine::GameObject* Ball(const std::string& name, engine::Vector3 center, float radius = 0.5f, bool body = true,
                           int layer = 0) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetLayer(layer);
    go->transform().SetPosition(center);
    if (body) go->AddComponent<engine::Rigidbody>();
    go->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    return go;
  }
  ContactRecorder* Record(engine::GameObject* go) {
    auto* r = go->AddComponent<ContactRecorder>();
    r->log = &contacts;
    return r;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::World::Current()->Tick(DT);
  }
  void StepSeconds(float seconds) { Steps(int(seconds / DT + 0.5f)); }
  int Count(const std::string& line) const { return int(std::count(contacts.begin(), contacts.end(), line)); }

  std::vector<std::string> contacts;  // before the world: objects dying with it may still report
  engine::World world;
};

}  // namespace hf_test
