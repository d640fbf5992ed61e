/*
 * Checks the registry that stores managers and hands them out by type, either as components on a
 * game object or as plain data objects it owns. A lookup by a base class or interface searches the
 * registered managers and caches the match under the requested type, and the tests make sure that
 * this cache gives usable pointers, adds no entry to the manager list and does not outlive a
 * destroyed component. Failed lookups and duplicate registrations must log and throw. Most tests
 * share a fixture with one world and one registry; ownership is tested in a scope of its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/data/dynamic/DynamicDataContainer.h"
#include "core/data/static/StaticDataContainer.h"
#include "core/managers/GameManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"

namespace registrytest {

using core::GameManager;
using core::IBaseManager;
using engine::Component;
using engine::GameObject;

struct GameStatic : core::StaticDataContainer {
  int Levels = 7;
};
struct GameDynamic : core::DynamicDataContainer {};

// Tells the registry's owner when it goes away.
struct OwnedData : IBaseManager {
  // Points to a flag owned by the test, which has to outlive this object because the destructor
  // writes to it. Null means nobody is listening.
  bool* destroyed = nullptr;
  ~OwnedData() override {
    if (destroyed) *destroyed = true;
  }
};

// An interface that does not derive from the marker: lookups must still cross-cast to it.
class IPing {
 public:
  virtual ~IPing() = default;
  virtual int Ping() const = 0;
};

// Several bases, so the interface part does not sit at the start of the object.
struct PingManager : Component, IBaseManager, IPing {
  // Set by Awake, so a test can tell that it ran before AddManager returned.
  bool awoken = false;
  int value = 42;
  void Awake() override { awoken = true; }
  int Ping() const override { return value; }
};

struct Unregistered : Component, IBaseManager {};
struct LateManager : Component, IBaseManager {};

// Creation logic that depends on other managers.
struct AsksForLate : Component, IBaseManager {
  // Throws when LateManager is not registered, and the exception leaves through the AddManager
  // call that triggered this Awake.
  void Awake() override { GameManager::instance()->GetManager<LateManager>(); }
};
struct AsksForPing : Component, IBaseManager {
  PingManager* seen = nullptr;
  void Awake() override { seen = GameManager::instance()->GetManager<PingManager>(); }
};

class RegistryTest : public ::testing::Test {
 protected:
  // Must stay the first member: members are initialised in declaration order, and
  // GameObject::Create below takes no world argument, so one has to exist already.
  engine::World world;
  GameObject* object = GameObject::Create("GameManager");
  GameManager* registry = object->AddComponent<GameManager>();
};

TEST_F(RegistryTest, BaseTypeLookupFindsTheSubclassAndCachesItUnderTheBaseKey) {
  auto* data = registry->AddManager(std::make_unique<GameStatic>());
  registry->AddManager(std::make_unique<GameDynamic>());
  // Registration stores no key for the base type. Without this check the later HasKey would not
  // prove that the lookup did the caching.
  ASSERT_FALSE(registry->HasKey<core::StaticDataContainer>());

  EXPECT_EQ(registry->GetManager<core::StaticDataContainer>(), data);
  EXPECT_TRUE(registry->HasKey<core::StaticDataContainer>());
  // Second call is direct and still the same object.
  EXPECT_EQ(registry->GetManager<core::StaticDataContainer>(), data);
  EXPECT_EQ(registry->GetManager<GameStatic>(), data);
  EXPECT_EQ(registry->GetManager<GameStatic>()->Levels, 7);
  // Caching one base key does not confuse the other container's base.
  EXPECT_NE(dynamic_cast<GameStatic*>(registry->GetManager<core::DynamicDataContainer>()), data);
}

TEST_F(RegistryTest, HasManagerAnswersForBaseTypesWithoutStoringAKey) {
  registry->AddManager(std::make_unique<GameStatic>());

  EXPECT_TRUE(registry->HasManager<core::StaticDataContainer>());
  // Unlike GetManager, the query finds the subclass without caching it.
  EXPECT_FALSE(registry->HasKey<core::StaticDataContainer>());
  EXPECT_TRUE(registry->HasManager<GameStatic>());
  EXPECT_FALSE(registry->HasManager<core::DynamicDataContainer>());
  EXPECT_FALSE(registry->HasManager<Unregistered>());
}

TEST_F(RegistryTest, InterfaceLookupReturnsAUsableInterfaceBeforeAndAfterCaching) {
  auto* ping = registry->AddManager<PingManager>();
  ping->value = 5;

  IPing* first = registry->GetManager<IPing>();
  IPing* cached = registry->GetManager<IPing>();
  // The cast moves the pointer to the IPing part, which is not at the start of the object. The
  // lookup has to return that adjusted address, from the search and from the cache alike.
  EXPECT_EQ(first, static_cast<IPing*>(ping));
  EXPECT_EQ(cached, first);
  EXPECT_EQ(cached->Ping(), 5);
  EXPECT_TRUE(registry->HasKey<IPing>());
}

TEST_F(RegistryTest, UnregisteredTypeFailsWithItsFullName) {
  testsupport::LogCapture log;
  try {
    registry->GetManager<Unregistered>();
    // Reached only if the lookup did not throw; FAIL also leaves the test at once.
    FAIL() << "expected a failure";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Can't find requested manager registrytest::Unregistered");
  }
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "Can't find requested manager registrytest::Unregistered");
  EXPECT_EQ(log.levels[0], engine::LogLevel::Error);
  // A failed lookup must not leave a key that a later query would take for a manager.
  EXPECT_FALSE(registry->HasKey<Unregistered>());
}

TEST_F(RegistryTest, AddedComponentSitsOnTheRegistryObjectAwakeInsideTheCallAndSurvivesSceneLoads) {
  auto* ping = registry->AddManager<PingManager>();

  EXPECT_TRUE(ping->awoken);
  EXPECT_EQ(ping->gameObject(), object);
  EXPECT_EQ(object->scene(), world.PersistentScene());
  EXPECT_EQ(registry->GetManager<PingManager>(), ping);
}

TEST_F(RegistryTest, ExistingComponentOnAnotherObjectIsMarkedToSurviveSceneLoads) {
  GameObject* other = GameObject::Create("Other");
  auto* ping = other->AddComponent<PingManager>();
  // The object starts in the active scene, so the move checked below is the work of AddManager.
  ASSERT_EQ(other->scene(), world.ActiveScene());

  registry->AddManager(ping);

  EXPECT_EQ(other->scene(), world.PersistentScene());
  EXPECT_EQ(registry->GetManager<IPing>(), static_cast<IPing*>(ping));
}

TEST_F(RegistryTest, SecondManagerOfTheSameConcreteTypeIsRejected) {
  auto* first = registry->AddManager<PingManager>();
  testsupport::LogCapture log;

  EXPECT_THROW(registry->AddManager<PingManager>(), std::logic_error);

  EXPECT_TRUE(log.Contains("registrytest::PingManager"));
  // The rejected call leaves the list at one entry and the first manager in use.
  EXPECT_EQ(registry->Managers().size(), 1u);
  EXPECT_EQ(registry->GetManager<PingManager>(), first);
}

TEST_F(RegistryTest, CreationLogicSeesOnlyManagersRegisteredBeforeIt) {
  testsupport::LogCapture log;
  auto* ping = registry->AddManager<PingManager>();

  // Asking for one registered later fails inside its own registration.
  EXPECT_THROW(registry->AddManager<AsksForLate>(), std::logic_error);
  EXPECT_TRUE(log.Contains("Can't find requested manager registrytest::LateManager"));
  // The throw from Awake must undo or prevent the registration, so a half-created manager cannot
  // be found afterwards.
  EXPECT_FALSE(registry->HasManager<AsksForLate>());

  // Asking for one registered earlier succeeds.
  auto* asker = registry->AddManager<AsksForPing>();
  EXPECT_EQ(asker->seen, ping);
  EXPECT_TRUE(registry->HasManager<AsksForPing>());
}

TEST_F(RegistryTest, ManagersAreListedInRegistrationOrderAndCachingAddsNone) {
  auto* a = registry->AddManager<PingManager>();
  auto* b = registry->AddManager(std::make_unique<GameStatic>());
  auto* c = registry->AddManager<LateManager>();
  registry->GetManager<core::StaticDataContainer>();
  registry->GetManager<IPing>();

  // The three pointers have different types, and each is converted to its IBaseManager part here,
  // the same form that Managers() returns.
  const std::vector<IBaseManager*> expected{a, b, c};
  EXPECT_EQ(registry->Managers(), expected);
}

TEST_F(RegistryTest, DestroyedManagerComponentIsNotHandedOut) {
  auto* ping = registry->AddManager<PingManager>();
  registry->GetManager<IPing>();  // cache a second key too
  testsupport::LogCapture log;

  // The component is destroyed directly, without telling the registry, so the concrete key and the
  // cached interface key must both notice that it is gone.
  engine::Object::DestroyImmediate(ping);

  EXPECT_FALSE(registry->HasManager<PingManager>());
  EXPECT_FALSE(registry->HasManager<IPing>());
  EXPECT_THROW(registry->GetManager<PingManager>(), std::logic_error);
  EXPECT_THROW(registry->GetManager<IPing>(), std::logic_error);
}

TEST(RegistryOwnership, DataObjectsLiveAsLongAsTheRegistry) {
  // Declared outside the inner block, so it is still valid when the world and the registry are
  // torn down and the data object writes to it.
  bool destroyed = false;
  {
    engine::World world;
    auto* registry = GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto data = std::make_unique<OwnedData>();
    data->destroyed = &destroyed;
    registry->AddManager(std::move(data));
    // An ordinary frame must not release the data; it goes when the block ends and takes the world
    // and its registry with it.
    world.Tick(0.02f);
    EXPECT_FALSE(destroyed);
  }
  EXPECT_TRUE(destroyed);
}

}  // namespace registrytest
