/*
 * Moves one bomb between the characters of a match and blows up whoever holds it when the fuse
 * runs out. AttachTo gives a character the bomb and the tag and listens to its events;
 * DeattachFrom undoes all of that. Check passes the bomb on contact, while an explosion, the
 * carrier's death or a change of its visibility hands it out again through FindAndAttach. The fuse
 * is a named Invoke whose end time is mirrored in _boomTime for the timer label. StartMatch
 * creates the bomb, so it belongs before the first attach.
 */
#include "game/managers/SampleSceneBombManager.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

#include "core/constants/Layers.h"
#include "core/managers/GameManager.h"
#include "core/utils/SceneObjectUtils.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Label.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"
#include "game/level/Character.h"
#include "game/level/VisibilityUtils.h"
#include "game/managers/SampleSceneCameraManager.h"
#include "game/managers/SampleSceneManager.h"
#include "game/managers/SampleSceneSoundManager.h"

namespace game {

using engine::GameObject;

// The blast query looks at the CELL layer alone, so characters near the bomb are not collected for
// destruction.
const int SampleSceneBombManager::DESTROY_LAYERS = core::Layers::onlyIncluding({core::Layers::CELL});

namespace {
// These names are the keys by which Invoke and CancelInvoke find the same timer, so both must use
// the constant.
constexpr const char* BOOM = "Boom";
constexpr const char* RETRY_ATTACH = "RetryAttach";
constexpr float RETRY_ATTACH_SECONDS = 0.5f;

const GameParamsStaticData& Params() {
  return core::GameManager::instance()->GetManager<GameStaticDataContainer>()->GameParams;
}
SampleSceneManager* Director() { return core::GameManager::instance()->GetManager<SampleSceneManager>(); }
}  // namespace

// Scene objects are found by root path and kept as Refs that are tested at each use, so a scene
// without the tag, timer or effect still runs. The carrier's own events are not subscribed here
// but in AttachTo.
void SampleSceneBombManager::Init() {
  _bombExplosion = core::SceneObjectUtils::FindByRootPath("BombExplosion");
  _bombTag = core::SceneObjectUtils::FindByRootPath("BombTag");
  if (GameObject* tag = _bombTag.Get()) tag->SetActive(false);
  GameObject* timer = core::SceneObjectUtils::FindByRootPath("GameMenu.Timer");
  _timerText = timer ? timer->GetComponent<engine::Label>() : nullptr;
  _matchStartedToken = Director()->MatchStarted.Subscribe(this, [this] { OnMatchStarted(); });
  _matchDecidedToken = Director()->MatchDecided.Subscribe(this, [this] { OnMatchDecided(); });
  _explosions = _passes = _cellsDestroyed = 0;
  _lastRefusedSign = -1;
}

// Both timers are cancelled because their callbacks would otherwise run against the scene being
// left. The cooldowns go too, since their keys are addresses of that scene's characters.
void SampleSceneBombManager::Release() {
  Director()->MatchStarted.Unsubscribe(_matchStartedToken);
  Director()->MatchDecided.Unsubscribe(_matchDecidedToken);
  _cooldowns.clear();
  StopBoomTimer();
  CancelInvoke(RETRY_ATTACH);
  // The old scene's carrier and bomb are gone with it.
  _currentCharacter.Reset();
  _nextCharacter.Reset();
  _bomb.Reset();
}

void SampleSceneBombManager::StartMatch() {
  auto* data = core::GameManager::instance()->GetManager<GameDynamicDataContainer>();
  std::shared_ptr<core::ResourceStaticData> skin = data->God().BombSkinResourceStaticData();
  const auto& shop = core::GameManager::instance()->GetManager<GameStaticDataContainer>()->ShopData;
  // Two fallbacks: the first shop skin when the player has none selected, then a plain object
  // named "Bomb" when there is no skin or its prefab gives nothing.
  if (!skin && !shop.BombSkins.empty()) skin = shop.BombSkins.front();
  GameObject* arrow = Director()->LevelArrow();
  GameObject* bomb = skin ? engine::Instantiate(skin->Path(), arrow ? &arrow->transform() : nullptr) : nullptr;
  if (!bomb) bomb = GameObject::Create("Bomb", arrow ? &arrow->transform() : nullptr);
  bomb->transform().SetLocalPosition({0, 0, 0});
  bomb->transform().SetLocalRotation(engine::math::kIdentity);
  _bomb = bomb;
}

// The index relies on Range leaving out its upper bound: with 3 visible characters it draws 0, 1
// or 2. The empty case returns first, as there would be no index to draw.
Character* SampleSceneBombManager::GetRandomCharacter(bool onlyBots) const {
  const SampleSceneManager* director = Director();
  const std::vector<engine::Ref<Character>>& pool = onlyBots ? director->Bots() : director->Characters();
  std::vector<Character*> visible;
  for (const auto& c : pool)
    if (c && !c->Invisible()) visible.push_back(c.Get());
  if (visible.empty()) return nullptr;
  return visible[size_t(engine::Random::Range(0, int(visible.size())))];
}

// The pick is only stored here; AttachToNextCharacter hands the bomb over later and then clears
// it.
void SampleSceneBombManager::FindNextCharacter() { _nextCharacter = GetRandomCharacter(true); }

void SampleSceneBombManager::AttachToNextCharacter() {
  AttachTo(_nextCharacter.Get(), true);
  _nextCharacter.Reset();
}

// Detaches first, so the previous carrier's subscriptions end before their tokens are overwritten
// below. With a null character it stops there, leaving nobody with the bomb.
void SampleSceneBombManager::AttachTo(Character* character, bool tween) {
  DeattachFrom();
  if (!character) return;
  if (GameObject* bomb = _bomb.Get()) {
    bomb->SetActive(true);
    character->AttachObject(bomb, tween);
  }
  if (GameObject* tag = _bombTag.Get()) {
    tag->transform().SetParent(&character->transform(), false);
    tag->transform().SetLocalPosition({0, 0, 0});
    tag->SetActive(true);
  }
  _diedToken = character->OnDead.Subscribe(this, [this](Character* c) { OnCurrentCharacterDied(c); });
  _invisibleToken =
      character->OnInvisibleChanged.Subscribe(this, [this](Character* c) { OnCurrentCharacterInvisibleChanged(c); });
  // Set before CarrierChanged fires, so a listener that asks CurrentCharacter gets the new
  // carrier.
  _currentCharacter = character;
  CarrierChanged.Invoke(character);
}

// Does nothing without a carrier, so callers may detach twice: Check detaches and AttachTo then
// does so again. That also leaves a bomb still sitting on the roulette arrow untouched.
void SampleSceneBombManager::DeattachFrom() {
  Character* carrier = _currentCharacter.Get();
  if (!carrier) return;
  carrier->OnDead.Unsubscribe(_diedToken);
  carrier->OnInvisibleChanged.Unsubscribe(_invisibleToken);
  carrier->DeattachObject();
  if (GameObject* bomb = _bomb.Get()) {
    // Unparented so that the bomb does not go with the carrier when that is destroyed; Boom still
    // reads its position after the kill.
    bomb->transform().SetParent(nullptr, true);
    bomb->SetActive(false);
  }
  if (GameObject* tag = _bombTag.Get()) {
    tag->transform().SetParent(nullptr, true);
    tag->SetActive(false);
  }
  _currentCharacter.Reset();
}

// startNewTimer chooses between a fresh fuse and the one already running. With false and nobody
// visible the bomb stays unheld while the fuse burns on; Boom then finds no carrier and calls here
// again with true.
void SampleSceneBombManager::FindAndAttach(bool onlyBots, bool startNewTimer) {
  // Decided: the survivor gets no bomb.
  if (Director()->IsMatchOver() || Director()->Characters().size() == 1) return;
  Character* next = GetRandomCharacter(onlyBots);
  if (!next) {
    // Everybody left is invisible. Left alone the match would stall with no bomb and no fuse, so
    // the hand-out is retried until a shield runs out; that carrier gets a fresh fuse.
    if (startNewTimer) {
      StopBoomTimer();
      Invoke(RETRY_ATTACH, RETRY_ATTACH_SECONDS, [this, onlyBots] { FindAndAttach(onlyBots, true); });
    }
    return;
  }
  CancelInvoke(RETRY_ATTACH);
  AttachTo(next, false);
  if (startNewTimer) {
    StopBoomTimer();
    StartBoomTimer();
  }
}

// The entry counts only if its Ref still leads to this character, because the map is keyed by
// address. At exactly Until the character is still refused, which matches the >= in HasCooldown.
bool SampleSceneBombManager::CanReceive(Character* character, double now) const {
  auto it = _cooldowns.find(character);
  return it == _cooldowns.end() || it->second.Giver.Get() != character || now > it->second.Until;
}

// Works for either order of the two characters. If neither is the carrier, nothing happens; if one
// is but the other is still cooling down, the refusal is shown instead of a pass.
void SampleSceneBombManager::Check(Character* characterA, Character* characterB) {
  if (!characterA || !characterB || characterA->Invisible() || characterB->Invisible()) return;
  const double now = engine::Time::time();
  const Character* carrier = _currentCharacter.Get();
  Character* giver = nullptr;
  Character* receiver = nullptr;
  if (carrier == characterA && CanReceive(characterB, now)) {
    giver = characterA;
    receiver = characterB;
  } else if (carrier == characterB && CanReceive(characterA, now)) {
    giver = characterB;
    receiver = characterA;
  } else {
    if (carrier == characterA || carrier == characterB) ShowPassRefused(_currentCharacter.Get());
    return;
  }
  DeattachFrom();
  AttachTo(receiver, false);
  // The cooldown goes to the giver, not the receiver. When the other side reports the same
  // contact, the roles are swapped and this entry keeps the bomb from going straight back.
  AddCooldown(giver);
  ++_passes;
}

// PassRefused fires even when the sign is not drawn, as the visibility and resource tests come
// after it. With the 0.5 s interval, refusals at 10.0, 10.1 and 10.6 give two signals: the second
// is dropped.
void SampleSceneBombManager::ShowPassRefused(Character* carrier) {
  const double now = engine::Time::time();
  // Both sides of one contact report it, and a bump may begin a contact twice.
  if (_lastRefusedSign >= 0 && now - _lastRefusedSign < PASS_REFUSED_INTERVAL) return;
  _lastRefusedSign = now;
  PassRefused.Invoke(carrier);
  if (!VisibilityUtils::IsVisible(carrier->skinRenderer()) || !engine::Resources::Exists(PASS_REFUSED_EFFECT)) return;
  if (GameObject* sign = engine::Instantiate(PASS_REFUSED_EFFECT, &carrier->transform())) {
    sign->transform().SetLocalPosition({0, PASS_REFUSED_HEIGHT, 0});
    sign->SetActive(true);
  }
}

bool SampleSceneBombManager::HasCooldown(Character* character) const {
  auto it = _cooldowns.find(character);
  return it != _cooldowns.end() && it->second.Giver.Get() == character && it->second.Until >= engine::Time::time();
}

void SampleSceneBombManager::AddCooldown(Character* character) {
  _cooldowns[character] = Cooldown{character, engine::Time::time() + Params().BombCollisionCooldown};
}

// Callers stop the old fuse first. _boomTime must follow the same duration as the Invoke, because
// the label and GetRemainPercent know the fuse only through it.
void SampleSceneBombManager::StartBoomTimer() {
  const float fuse = Params().BombTime;
  Invoke(BOOM, fuse, [this] { Boom(); });
  _boomTime = engine::Time::time() + fuse;
}

void SampleSceneBombManager::StopBoomTimer() {
  CancelInvoke(BOOM);
  _boomTime = -1;
}

void SampleSceneBombManager::OnMatchStarted() {
  StopBoomTimer();
  StartBoomTimer();
}

void SampleSceneBombManager::OnMatchDecided() {
  // The winner keeps no bomb and no fuse: nothing may blow up behind the result.
  CancelInvoke(RETRY_ATTACH);
  StopBoomTimer();
  DeattachFrom();
}

// Without a carrier nothing explodes and the bomb is just handed out again. Otherwise the
// positions are read before Kill, while the carrier's transform can still be used.
void SampleSceneBombManager::Boom() {
  if (Character* carrier = _currentCharacter.Get()) {
    // Detaching first drops the OnDead subscription, so the Kill below does not reach
    // OnCurrentCharacterDied and hand the bomb out a second time.
    DeattachFrom();
    const engine::Vector3 at = carrier->transform().position();
    // The hold point is turned by the carrier's rotation: for a carrier at the origin with no
    // rotation the blast centre is (0, 1.55, 0.5). Without a bomb object the carrier's own
    // position is used.
    const engine::Vector3 blastAt = _bomb ? at + carrier->transform().rotation() * BLAST_HOLD_POINT : at;
    core::GameManager::instance()->GetManager<SampleSceneCameraManager>()->Shake(at);
    if (auto* sounds = SampleSceneSoundManager::Find()) sounds->PlayBoom(carrier);
    ++_explosions;  // counted before the death it causes, so the dead carrier's listeners see it
    carrier->Kill(false);
    const engine::Vector3 bombAt = _bomb ? _bomb->transform().position() : at;
    if (GameObject* effect = _bombExplosion.Get()) {
      // Switched off and on again, so an effect left active by the previous explosion gets a new
      // activation at the new place.
      effect->SetActive(false);
      effect->transform().SetPosition(bombAt);
      effect->SetActive(true);
    }
    DestroyLevel(blastAt);  // the carrier is gone by now: only what was taken before it died
    BombExploded.Invoke();
  }
  FindAndAttach(false, true);
}

// The query writes into the fixed buffer of MAX_DESTROYED_COLLIDERS entries, so one blast handles
// at most 50 colliders.
int SampleSceneBombManager::DestroyLevel(const engine::Vector3& point) {
  const float radius = Params().BombDestoryRadius;
  const int found = engine::Physics::OverlapSphereNonAlloc(point, radius, std::span(_tempColliders), DESTROY_LAYERS);
  // Collect first: destroying a collider's object may take others of the list with it.
  std::vector<engine::Ref<GameObject>> doomed;
  for (int i = 0; i < found; ++i) {
    GameObject* cell = _tempColliders[size_t(i)]->gameObject();
    // The sphere query also finds cells that merely reach into it. With a radius of 2, a cell
    // whose origin is 2.4 away may be found but stays.
    if (engine::math::Distance(point, cell->transform().position()) <= radius) doomed.emplace_back(cell);
  }
  int destroyed = 0;
  for (auto& cell : doomed)
    if (cell) {
      // Destroyed at once, so the Ref test skips a cell listed twice or taken along by another,
      // and the navigation mesh rebuild below no longer finds these cells.
      engine::Object::DestroyImmediate(cell.Get());
      ++destroyed;
    }
  _cellsDestroyed += destroyed;
  if (destroyed > 0) Director()->UpdateLevelNavMesh();
  return destroyed;
}

// Any _boomTime of 0 or less means no fuse, which covers both the initial 0 and the -1 from
// StopBoomTimer.
float SampleSceneBombManager::GetRemainTime() const {
  return _boomTime > 0 ? float(_boomTime - engine::Time::time()) : -1.f;
}

// The share of the fuse still left: 2.5 s of a 10 s fuse gives 0.25. With no fuse it answers 1, as
// if full.
float SampleSceneBombManager::GetRemainPercent() const {
  const float remain = GetRemainTime();
  return remain > -1.f ? remain / Params().BombTime : 1.f;
}

std::string SampleSceneBombManager::FormatTimer(double boomTime, double now) {
  const double remain = boomTime - now;
  if (!(boomTime > 0 && remain >= 0)) return "--";
  // Truncated hundredths; the tiny bias keeps 9.99 from reading 9.98 through binary rounding.
  const long hundredths = long(std::floor(remain * 100.0 + 1e-6));
  char text[64];
  // For 9.99 s left, 999 hundredths split into 9 and 99. The %02 keeps the leading zero, so 5.07 s
  // does not read as 5.7.
  std::snprintf(text, sizeof text, "%ld<size=50%%>.%02ld</size>", hundredths / 100, hundredths % 100);
  return text;
}

void SampleSceneBombManager::Update() { UpdateTimer(); }

void SampleSceneBombManager::UpdateTimer() {
  if (engine::Label* label = _timerText.Get()) label->set_text(FormatTimer(_boomTime, engine::Time::time()));
}

// Reached when the carrier dies by something other than Boom, which unsubscribes before it kills.
// The next carrier starts with a full fuse.
void SampleSceneBombManager::OnCurrentCharacterDied(Character*) {
  DeattachFrom();
  FindAndAttach(false, true);
}

// Passes false for the timer, so the new carrier takes over the time that was left and vanishing
// does not reset the fuse.
void SampleSceneBombManager::OnCurrentCharacterInvisibleChanged(Character*) {
  DeattachFrom();
  FindAndAttach(false, false);
}

}  // namespace game
