/*
 * Builds a match without the shipped scene files. The constructor adds the managers to the
 * registry, then hands the world a scene source with two entries, an empty scene and the arena,
 * and stops on the empty one. LoadArena comes next and runs BuildArena through that source;
 * StartAndRelease then ticks until the director raises MatchStarted. The character and cell
 * helpers read the director's lists and the scene's objects afresh on each call, so they need the
 * arena loaded first.
 */
#pragma once
// The arena's managers in a fresh world, with a small arena built in code: a floor of unit cells
// around the origin, the director's named objects, the player and a bot template. Verbs: load the
// arena, run the match to the release, step game time, place characters.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Network.h"
#include "engine/render/Label.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"
#include "core/managers/LocalizationManager.h"
#include "core/ui/UiManager.h"
#include "core/utils/SceneObjectUtils.h"
#include "engine/platform/Network.h"
#include "game/GameComponents.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"
#include "game/level/Character.h"
#include "game/level/bots/BotController.h"
#include "game/managers/ResultManager.h"
#include "game/managers/SampleSceneBombManager.h"
#include "game/managers/SampleSceneBoosterManager.h"
#include "game/managers/SampleSceneCameraManager.h"
#include "game/managers/SampleSceneManager.h"
#include "game/managers/SkinManager.h"
#include "support/CodeSceneSource.h"
#include "support/EconomyFixture.h"

namespace testsupport {

class MatchWorld : public EconomyWorld<game::GameStaticDataContainer, game::GameDynamicDataContainer> {
 public:
  static constexpr float kDt = 1.f / 50.f;  // one physics step per frame

  // The override is set through a static call and would outlast this world, so it is cleared for
  // the next test.
  ~MatchWorld() { engine::Network::SetReachabilityOverride(std::nullopt); }

  // Leaves the world on the Empty scene, so a test can still adjust the data before LoadArena
  // builds anything.
  explicit MatchWorld(int botsCount = 3, int floorHalf = 4) : _floorHalf(floorHalf) {
    // The arena's JSON nodes name their components by type string, so the types are registered
    // before a scene is built.
    game::RegisterGameComponents();
    // Whatever this machine's network, the arena's matches start.
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The managers hang on the registry's object, which has to outlive the switch from Empty to
    // SampleScene.
    world.DontDestroyOnLoad(registry->gameObject());
    data->GameParams.BotsCount = botsCount;
    // The director opens the match's windows.
    registry->AddManager<core::LocalizationManager>();
    ui = registry->AddManager<core::UiManager>();
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    registry->AddManager<game::ResultManager>();
    registry->AddManager<game::SkinManager>();
    cameras = registry->AddManager<game::SampleSceneCameraManager>();
    boosters = registry->AddManager<game::SampleSceneBoosterManager>();
    bombs = registry->AddManager<game::SampleSceneBombManager>();
    director = registry->AddManager<game::SampleSceneManager>();
    auto source = std::make_shared<CodeSceneSource>();
    source->Add("Empty");
    // The floor is built when the scene loads, not here. The callback holds this fixture's
    // address, so the fixture must stay where it was constructed.
    source->Add("SampleScene", [this] { BuildArena(); });
    world.SetSceneSource(source);
    world.LoadSceneNow("Empty");
    world.Tick(kDt);  // the managers' first frame: they follow scene loads from now on
  }

  // Loads the arena; its managers initialise with the load.
  void LoadArena() {
    world.LoadSceneNow("SampleScene");
    world.Tick(kDt);
  }
  // Presses play and runs until the characters are released.
  void StartAndRelease(double limit = 30) {
    bool released = false;
    // Subscribed before StartMatch, so an event raised inside that call is counted too.
    director->MatchStarted.SubscribeOnce([&] { released = true; });
    director->StartMatch();
    // The limit is in game seconds, not real time: 30 allows about 1500 ticks, after which the
    // loop ends whether or not the release came.
    for (double t = 0; !released && t < limit; t += kDt) world.Tick(kDt);
  }
  void StepSeconds(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kDt) world.Tick(kDt);
  }

  // A snapshot in the director's order, leaving out empty handles; take it again after ticking.
  std::vector<game::Character*> Living() const {
    std::vector<game::Character*> out;
    for (const auto& c : director->Characters())
      if (c) out.push_back(c.Get());
    return out;
  }
  // The index follows the director's bot list and must be below its size.
  game::Character* Bot(size_t i) const { return director->Bots()[i].Get(); }
  // Stops every character where it stands, so only the test's own calls pass the bomb.
  void Freeze() {
    for (game::Character* c : Living()) {
      c->Moveable = false;
      c->moveDirection = engine::Vector3{0};
      // Only characters built from the bot template carry a BotController. The player has a
      // UserController instead, which stays enabled, so for it this step is skipped.
      if (auto* brain = c->GetComponent<game::BotController>()) brain->SetEnabled(false);
    }
  }

  // A destructible cell whose origin (its top centre) is at `top`.
  engine::GameObject* AddCell(const engine::Vector3& top, engine::Transform* parent = nullptr) {
    // Without a parent the cell goes under LevelContainer, which exists only once the arena is
    // loaded.
    engine::GameObject* cell = engine::GameObject::Create("Cell", parent ? parent : &Container()->transform());
    cell->SetLayer(8);
    cell->transform().SetPosition(top);
    auto* box = cell->AddComponent<engine::BoxCollider>();
    // Half a unit down, a unit box has its top face at the origin: a cell placed at y 0 fills y
    // from -1 to 0.
    box->SetCenter({0, -0.5f, 0});
    return cell;
  }
  engine::GameObject* Container() const { return core::SceneObjectUtils::FindByRootPath("LevelContainer"); }

  // Borrowed pointers: the registry creates the managers and the constructor fills these in once.
  game::SampleSceneCameraManager* cameras = nullptr;
  game::SampleSceneBoosterManager* boosters = nullptr;
  game::SampleSceneBombManager* bombs = nullptr;
  game::SampleSceneManager* director = nullptr;
  core::UiManager* ui = nullptr;

 private:
  // Both templates share one body and differ only in the controller. The capsule is 1 high and
  // centred at 0.5, so it spans y from 0 to 1 and the character's origin is at its feet.
  static nlohmann::json CharacterNode(const char* name, bool bot) {
    nlohmann::json components = {{{"type", "Rigidbody"}, {"freezeRotation", true}},
                                 {{"type", "CapsuleCollider"}, {"radius", 0.3}, {"height", 1.0}, {"center", {0, 0.5, 0}}},
                                 {{"type", "Character"}, {"speed", 5}, {"DeadLineY", -10}}};
    components.push_back({{"type", bot ? "BotController" : "UserController"}});
    return {{"name", name},
            {"layer", 9},
            {"active", false},
            {"components", components},
            {"children", {{{"name", "TextSkinContainer"}}, {{"name", "EffectsContainer"}}}}};
  }

  void BuildArena() {
    using engine::GameObject;
    // The innermost braces make a JSON object and the pair around them an array, so a single
    // component still needs three levels; with two, the list would become one object.
    GameObject* container = engine::Instantiate(nlohmann::json{
        {"name", "LevelContainer"},
        {"components", {{{"type", "NavMeshSurface"}}}},
        {"children", {{{"name", "Center"}}, {{"name", "Arrow"}, {"active", false}}, {{"name", "ArrowTarget"}, {"active", false}}}}});
    // With a half size of 4, x and z run from -4 to 3 and the half-unit offset centres cells at
    // -3.5 to 3.5: 64 cells covering -4 to 4. A half size of 0 leaves no floor.
    for (int x = -_floorHalf; x < _floorHalf; ++x)
      for (int z = -_floorHalf; z < _floorHalf; ++z) AddCell({x + 0.5f, 0, z + 0.5f}, &container->transform());
    engine::Instantiate(CharacterNode("UserCharacter", false));
    engine::Instantiate(CharacterNode("BotCharacter", true));
    GameObject::Create("BombExplosion")->SetActive(false);
    GameObject::Create("BombTag")->SetActive(false);
    engine::Instantiate(nlohmann::json{{"name", "BoosterContainer"},
                                       {"layer", 10},
                                       {"components", {{{"type", "SphereCollider"}, {"radius", 0.6}, {"isTrigger", true}}}},
                                       {"children", {{{"name", "Body"}}}}});
    GameObject* menu = GameObject::Create("GameMenu");
    GameObject::Create("CharactersCount", &menu->transform())->AddComponent<engine::Label>();
    GameObject::Create("Timer", &menu->transform())->AddComponent<engine::Label>();
    // Switching off the parent hides both labels while their own flags stay on, so activating
    // GameMenu alone brings them back.
    menu->SetActive(false);
    GameObject::Create("Joystick")->SetActive(false);
  }

  int _floorHalf;
};

}  // namespace testsupport
