/*
 * Checks how a component type keeps one live instance: the first one added becomes the instance,
 * begins its start-up routine and has its object moved to the persistent scene, while a later one
 * of the same type is removed. The frame numbers that Service collects in steps show whether and
 * when the routine ran. A World has to exist before objects are created, since the routine reads
 * its clock through World::Current().
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/managers/SingletonBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "support/CodeSceneSource.h"

namespace singletontest {

using engine::GameObject;

// Notes how far its start-up routine got.
struct Service : core::SingletonBehaviour<Service> {
  std::vector<long> steps;
  // The single NextFrame wait splits the routine, so steps holds one entry once AddComponent has
  // returned and a second after the next tick.
  engine::Routine Instantiate() override {
    steps.push_back(engine::World::Current()->time().frameCount);
    co_await engine::NextFrame{};
    steps.push_back(engine::World::Current()->time().frameCount);
  }
};

struct Other : core::SingletonBehaviour<Other> {};

class SingletonTest : public ::testing::Test {
 protected:
  engine::World world;
};

TEST_F(SingletonTest, FirstInstanceStartsItsRoutineAtOnceAndSurvivesSceneLoads) {
  auto source = std::make_shared<testsupport::CodeSceneSource>();
  source->Add("Next");
  world.SetSceneSource(source);
  GameObject* go = GameObject::Create("Service");
  auto* service = go->AddComponent<Service>();

  EXPECT_EQ(Service::instance(), service);
  EXPECT_EQ(service->steps, std::vector<long>{0});
  EXPECT_EQ(go->scene(), world.PersistentScene());

  world.Tick(0.02f);
  EXPECT_EQ(service->steps, (std::vector<long>{0, 1}));
  ASSERT_TRUE(world.LoadSceneNow("Next"));
  EXPECT_EQ(Service::instance(), service);
}

TEST_F(SingletonTest, DuplicateRemovesItselfButKeepsItsObjectAndNeverStarts) {
  auto* first = GameObject::Create("First")->AddComponent<Service>();
  GameObject* second = GameObject::Create("Second");
  auto* duplicate = second->AddComponent<Service>();
  // Taken while the duplicate still exists: after the tick it tests false, whereas the raw pointer
  // could no longer be read.
  engine::Ref<Service> duplicateRef(duplicate);

  EXPECT_EQ(Service::instance(), first);
  EXPECT_TRUE(duplicate->steps.empty());
  world.Tick(0.02f);

  EXPECT_FALSE(duplicateRef);
  EXPECT_EQ(second->GetComponent<Service>(), nullptr);
  EXPECT_EQ(second->scene(), world.ActiveScene());  // only the instance's object is kept across loads
  EXPECT_EQ(Service::instance(), first);
}

TEST_F(SingletonTest, EachTypeHasItsOwnInstance) {
  auto* service = GameObject::Create("A")->AddComponent<Service>();
  auto* other = GameObject::Create("B")->AddComponent<Other>();
  EXPECT_EQ(Service::instance(), service);
  EXPECT_EQ(Other::instance(), other);
}

TEST(SingletonLifetime, InstanceReadsNoneOnceDestroyed) {
  engine::World world;
  auto* service = GameObject::Create("A")->AddComponent<Service>();
  ASSERT_EQ(Service::instance(), service);
  // Destroys the component but not its object, so the instance has to be cleared by the
  // component's own end.
  engine::Object::DestroyImmediate(service);
  EXPECT_EQ(Service::instance(), nullptr);
  // The next one takes over.
  auto* next = GameObject::Create("B")->AddComponent<Service>();
  EXPECT_EQ(Service::instance(), next);
}

}  // namespace singletontest
