/*
 * Sets up the arena scene and fills it with characters. Init clears the previous match's data,
 * then InitLevel builds the level, its navigation mesh, the start points and the player, in that
 * order because each step uses the one before. StartGenerateBots later adds the bots one by one
 * and ends by choosing the bomb's carrier. Start points and bot skins are pools in the shared Temp
 * data that are used up as characters are created. The player and bots share _characters, while
 * _bots holds the bots alone.
 */
#include "game/managers/SampleSceneManager.h"

#include <cmath>

#include "core/managers/GameManager.h"
#include "core/sound/MusicType.h"
#include "core/sound/SoundManager.h"
#include "core/utils/SceneObjectUtils.h"
#include "engine/camera/CameraBrain.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "game/data/FakeUserData.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"
#include "game/level/Character.h"
#include "game/level/bots/BotController.h"
#include "game/managers/SkinManager.h"
#include "core/ui/UiManager.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/WaitingPlayersWindow.h"

namespace game {

using core::SceneObjectUtils;
using engine::GameObject;
using engine::Vector3;

namespace {
constexpr float START_RING_RADIUS = 3.f;
constexpr float START_HEIGHT = 0.5f;
// How far a ring point may be moved to reach the navigation mesh.
constexpr float START_SNAP_DISTANCE = 10.f;
constexpr float GROW_TIME = 0.25f;

// These helpers dereference without a test, so the three managers must be registered before this
// one is used.
GameStaticDataContainer& Static() { return *core::GameManager::instance()->GetManager<GameStaticDataContainer>(); }
GameDynamicDataContainer& Dynamic() { return *core::GameManager::instance()->GetManager<GameDynamicDataContainer>(); }
core::UiManager& Windows() { return *core::GameManager::instance()->GetManager<core::UiManager>(); }
}  // namespace

void SampleSceneManager::Init() {
  ShowBottomBanner();
  _botCharacterTemplate = SceneObjectUtils::FindByRootPath("BotCharacter");
  _levelContainer = SceneObjectUtils::FindByRootPath("LevelContainer");
  _levelNavMeshSurface = _levelContainer ? _levelContainer->GetComponent<engine::NavMeshSurface>() : nullptr;
  _levelCenter = SceneObjectUtils::FindDescendant(_levelContainer.Get(), "Center");
  _levelArrow = SceneObjectUtils::FindDescendant(_levelContainer.Get(), "Arrow");
  _levelArrowTarget = SceneObjectUtils::FindDescendant(_levelContainer.Get(), "ArrowTarget");

  TempDataContainer& temp = Dynamic().Temp;
  temp.Result.Places.clear();
  // One place for each bot plus one for the player: 9 bots make 10 places.
  temp.Result.PlacesCount = GetBotsCount() + 1;
  temp.Result.SetExtraRewarded(false);
  temp.Result.ResetGivenReward();
  temp.UsedPositions.clear();
  temp.BotSkins.clear();

  _characters.clear();
  _bots.clear();
  _highlightedCharacter.Reset();
  _navMeshRebuilds = 0;
  _matchOver = false;
  _matchStarted = false;
  _deathBeat = false;
  _userDiedAt = -1;
  _releasedAt = -1;
  // Runs after the lists are cleared, because InitUser inside it adds the player to _characters.
  InitLevel();
  Windows().OpenWindow<MainMenuWindow>(0);
  PlayMusic(core::MusicType::Menu);
}

// A track that is already playing under this name is left running rather than started over.
void SampleSceneManager::PlayMusic(const char* name) {
  core::SoundManager* sounds = core::SoundManager::Find();
  if (sounds && sounds->GetCurrentMusicName() != name) sounds->PlayMusic(name);
}

// The data container's events must be unsubscribed, as that data is not part of the scene.
// Stopping the routines also ends a GenerateBots that is still waiting between two bots.
void SampleSceneManager::Release() {
  GameUserData& god = Dynamic().God();
  god.UserNameChangedEvent.Unsubscribe(_nameToken);
  god.UserDataChangedEvent.Unsubscribe(_skinToken);
  _nameToken = _skinToken = 0;
  StopAllRoutines();
  CancelInvoke();
  EndDeathBeat();  // a restart during the beat leaves no slowed clock behind
}

int SampleSceneManager::GetBotsCount() const { return Static().GameParams.BotsCount; }

std::shared_ptr<LevelStaticData> SampleSceneManager::GetCurrentLevelStaticData() const {
  return Static().GetLevelByIndex(Dynamic().God().CurrentLevelIndex());
}

void SampleSceneManager::InitLevel() {
  // The stored index starts at 0 and the level number at 1.
  _levelNumber = Dynamic().God().CurrentLevelIndex() + 1;
  std::shared_ptr<LevelStaticData> level = GetCurrentLevelStaticData();
  if (level && _levelContainer) _level = engine::Instantiate(level->Path(), &_levelContainer->transform());
  if (level && !level->SkyboxMaterial.empty())
    if (engine::RenderSettings* settings = engine::RenderSettings::current()) settings->SetSkybox(level->SkyboxMaterial);
  // The level must be instantiated by now, or the mesh would be built without it. The start points
  // below are then snapped to this mesh.
  UpdateLevelNavMesh();
  InitRandomPositions();
  GameUserData& god = Dynamic().God();
  _nameToken = god.UserNameChangedEvent.Subscribe(this, [this](const std::string& n) { OnGodUserNameChanged(n); });
  _skinToken = god.UserDataChangedEvent.Subscribe(this, [this] { OnGodSkinChanged(); });
  InitUser();
}

// Also called by the bomb manager after a blast has removed cells. Without a surface nothing is
// built or counted.
void SampleSceneManager::UpdateLevelNavMesh() {
  engine::NavMeshSurface* surface = _levelNavMeshSurface.Get();
  if (!surface) return;
  surface->BuildNavMesh();
  ++_navMeshRebuilds;
}

void SampleSceneManager::InitRandomPositions() {
  std::vector<Vector3>& positions = Dynamic().Temp.RandomPositions;
  positions.clear();
  // Adding 1 after the integer division keeps the ring from getting more points than characters.
  // With 6 bots, 360 / 7 gives 51, which would make 8 points; a step of 52 gives 7, at 0 to 312
  // degrees.
  const int step = 360 / (GetBotsCount() + 1) + 1;
  const Vector3 center = _levelCenter ? _levelCenter->transform().position() : Vector3{0};
  engine::NavMeshSurface* surface = _levelNavMeshSurface.Get();
  for (int a = 0; a < 360; a += step) {
    const float radians = glm::radians(float(a));
    const Vector3 raw{center.x + START_RING_RADIUS * std::cos(radians), START_HEIGHT,
                      center.z + START_RING_RADIUS * std::sin(radians)};
    std::optional<Vector3> onMesh;
    // The ring point has a fixed height of 0.5, so the mesh supplies the real one. If no mesh lies
    // within the snap distance, the raw point is used.
    if (surface) onMesh = surface->navMesh().SamplePosition(raw, START_SNAP_DISTANCE);
    if (!onMesh) engine::Log::Warning("SampleSceneManager: start point off the navigation mesh, used as it is");
    const Vector3 point = onMesh.value_or(raw);
    engine::Log::Debug("SampleSceneManager: start point " + std::to_string(a) + " deg at (" + std::to_string(point.x) +
                       ", " + std::to_string(point.y) + ", " + std::to_string(point.z) + ")");
    positions.push_back(point);
  }
}

// Each drawn point is erased, so no two characters get the same ring point. The order of the draws
// is random, so the player has no fixed place.
Vector3 SampleSceneManager::GetRandomStartPosition() {
  std::vector<Vector3>& positions = Dynamic().Temp.RandomPositions;
  // More characters than ring points is a data error; stacking them at the centre keeps it playable.
  if (positions.empty()) return _levelCenter ? _levelCenter->transform().position() + Vector3{0, START_HEIGHT, 0} : Vector3{0};
  const int index = engine::Random::Range(0, int(positions.size()));
  const Vector3 point = positions[size_t(index)];
  positions.erase(positions.begin() + index);
  return point;
}

// Looked up anew on each call, so it answers null once the player's object is destroyed and
// callers need to test for that.
Character* SampleSceneManager::UserCharacter() const {
  GameObject* user = _userCharacterObject.Get();
  return user ? user->GetComponent<Character>() : nullptr;
}

void SampleSceneManager::InitUser() {
  _userCharacterObject = SceneObjectUtils::FindByRootPath("UserCharacter");
  Character* user = UserCharacter();
  if (!user) {
    engine::Log::Error("SampleSceneManager: the scene has no \"UserCharacter\"");
    return;
  }
  user->OnDead.Subscribe(this, [this](Character* c) { OnUserDead(c); });
  user->Moveable = false;
  OnGodUserNameChanged(Dynamic().God().Name());
  // The position is set before LookAt, since the direction to the centre depends on where the
  // player stands.
  user->transform().SetPosition(GetRandomStartPosition());
  user->gameObject()->SetActive(true);
  if (_levelCenter) user->LookAt(_levelCenter->transform().position());
  OnGodSkinChanged();
  _characters.emplace_back(user);
  // Comes last, when the player already stands at its start point with its skins on, so the
  // brain's update sees the finished scene.
  if (engine::Camera* camera = engine::Camera::main())
    if (auto* brain = camera->GetComponent<engine::CameraBrain>()) brain->ManualUpdate();
}

// Ignores the event's argument and reads the stored name, which lets InitUser use the same path
// for the first name.
void SampleSceneManager::OnGodUserNameChanged(const std::string&) {
  if (Character* user = UserCharacter()) user->SetName(Dynamic().God().Name());
}

// The event does not say what changed, so all four skins are applied again each time.
void SampleSceneManager::OnGodSkinChanged() {
  Character* user = UserCharacter();
  if (!user) return;
  const GameUserData& god = Dynamic().God();
  user->SetSkinResourceStaticData(god.SkinResourceStaticData());
  user->SetTextSkinResourceStaticData(god.TextSkinResourceStaticData());
  user->SetPetSkinResourceStaticData(god.PetSkinResourceStaticData());
  user->SetTrailSkinResourceStaticData(god.TrailSkinResourceStaticData());
}

void SampleSceneManager::StartGenerateBots() { StartRoutine(GenerateBots()); }

// The skins are drawn before the loop because each bot takes one as it is created. _bots is
// cleared but _characters is not, as it already holds the player.
engine::Routine SampleSceneManager::GenerateBots() {
  Windows().OpenWindow<WaitingPlayersWindow>();
  _bots.clear();
  GenerateBotSkins();
  const int count = GetBotsCount();
  for (int i = 0; i < count; ++i) {
    GenerateBot();
    UpdateCharactersCount();
    // Waits in real time, so a slowed or stopped game clock does not hold the bots back. With 9
    // bots the whole entry takes about 0.9 to 2.7 s.
    co_await engine::RealSeconds{engine::Random::Range(0.1f, 0.3f)};
  }
  Windows().CloseWindow<WaitingPlayersWindow>();
  ChooseBombCharacter();
}

void SampleSceneManager::GenerateBotSkins() {
  std::vector<std::shared_ptr<core::ResourceStaticData>>& botSkins = Dynamic().Temp.BotSkins;
  auto* skins = core::GameManager::instance()->GetManager<SkinManager>();
  // With at most one skin owned by the player no bot skins are drawn, and the bots fall back to
  // the first shop skin.
  if (skins->GetUserSkinsCount(SkinType::Skin) <= 1) return;
  core::ResourceList pool = skins->GetAllSkins(SkinType::Skin, false);
  if (!pool.empty()) pool.erase(pool.begin());
  const auto selected = Dynamic().God().SkinResourceStaticData();
  // The player's own selected skin leaves the pool, so no draw can repeat it.
  std::erase(pool, selected);
  // A negative count means one skin per bot. With a count of 3 and 9 bots, three bots wear drawn
  // skins and the other six the first shop skin.
  int k = Static().GameParams.BotSkinsCount;
  if (k < 0) k = GetBotsCount();
  botSkins.clear();
  if (pool.empty()) return;  // nothing to draw from: every bot wears the first shop skin
  // Drawn skins stay in the pool, so two bots may wear the same one.
  for (int i = 0; i < k; ++i) botSkins.push_back(pool[size_t(engine::Random::Range(0, int(pool.size())))]);
}

// Takes skins from the end of the list and removes them, so each draw serves one bot. A null
// result is possible when the shop has no skins either.
std::shared_ptr<core::ResourceStaticData> SampleSceneManager::GetRandomSkinForBots() {
  std::vector<std::shared_ptr<core::ResourceStaticData>>& botSkins = Dynamic().Temp.BotSkins;
  if (botSkins.empty()) {
    const auto& shop = Static().ShopData.PlayerSkins;
    return shop.empty() ? nullptr : shop.front();
  }
  std::shared_ptr<core::ResourceStaticData> skin = botSkins.back();
  botSkins.pop_back();
  return skin;
}

// Without the template or its Character component it returns before touching the lists, so the
// match then has fewer characters than GetBotsCount suggests.
void SampleSceneManager::GenerateBot() {
  GameObject* source = _botCharacterTemplate.Get();
  if (!source) return;
  GameObject* clone = engine::Instantiate(source, source->transform().parent());
  Character* bot = clone ? clone->GetComponent<Character>() : nullptr;
  if (!bot) return;
  clone->transform().SetPosition(GetRandomStartPosition());
  bot->SetName(FakeUserData::GetRandom().Name());
  bot->SetSkinResourceStaticData(GetRandomSkinForBots());
  bot->OnDead.Subscribe(this, [this](Character* c) { OnBotDead(c); });
  bot->Moveable = false;
  if (_levelCenter) bot->LookAt(_levelCenter->transform().position());
  if (auto* brain = clone->GetComponent<BotController>()) {
    brain->Difficult = GetBotDifficult();
    brain->SetEnabled(false);  // passive until the release
  }
  // The scale has to be read before it is set to zero below, as it is the target the tween grows
  // back to within GROW_TIME.
  const Vector3 scale = clone->transform().localScale();
  clone->SetActive(true);
  clone->transform().SetLocalScale(Vector3{0});
  engine::Tweens::Scale(clone->transform(), scale, GROW_TIME);
  _characters.emplace_back(bot);
  _bots.emplace_back(bot);
}

// Also drops entries whose character has already been destroyed, so one call cleans up the whole
// list.
void SampleSceneManager::Remove(CharacterList& list, const Character* character) {
  std::erase_if(list, [character](const engine::Ref<Character>& c) { return !c || c.Get() == character; });
}

}  // namespace game
