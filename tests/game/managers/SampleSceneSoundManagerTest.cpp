/*
 * Checks which match sounds are played, from where and how loudly, by reading the live sounds the
 * sound manager holds. A request goes to the match sounds, which compare the character with the
 * camera's target and with the listener: the followed character is heard flat, others positionally
 * and only within reach. Fall sounds are also kept per character, so that a landing can fade them
 * and a forced stop can cut them. The first tests call the play methods directly, while the last
 * ones let characters and a pet trigger the sounds themselves. Sounds are swept only as frames
 * pass, so a test that counts them has to step between rounds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/managers/GameManager.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRolloffMode.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "game/data/GameStaticDataContainer.h"
#include "game/level/CharacterFixture.h"
#include "game/level/Pet.h"
#include "game/managers/SampleSceneCameraManager.h"
#include "game/managers/SampleSceneSoundManager.h"
#include "support/AudioFiles.h"
#include "support/CodeSceneSource.h"

namespace {

using core::SMSound;
using engine::Vector3;
using game::Character;
using game::SampleSceneSoundManager;

// The arena scene with its listener at the origin, and the registry with the sound manager, the
// static data (the shipped skin configurations), the camera manager and the match sounds.
class MatchSoundsTest : public hf_test::CharacterFixture {
 protected:
  MatchSoundsTest() {
    testsupport::UseOutput(testsupport::AudioOutput::Silent);
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    // The managers survive on their own object while the scene supplies the listener, so loading
    // "Other" leaves them without one.
    source->Add("SampleScene", [] {
      engine::GameObject::Create(SampleSceneSoundManager::AUDIO_LISTENER)->AddComponent<engine::AudioListener>();
    });
    source->Add("Other");
    world.SetSceneSource(source);

    registry = engine::GameObject::Create("GameManager")->AddComponent<core::GameManager>();
    registry->AddManager(core::StaticDataContainer::LoadAsset<game::GameStaticDataContainer>());
    sounds = registry->AddManager<core::SoundManager>();
    camera = registry->AddManager<game::SampleSceneCameraManager>();
    match = registry->AddManager<SampleSceneSoundManager>();
    // The scene is loaded once the managers are in place, and the floor is laid after it, since a
    // load clears away what the previous scene held.
    world.LoadSceneNow("SampleScene");
    Floor(-40, 40, -40, 40);
    Steps(1);  // the scene managers catch up with the loaded scene
    // The variants are drawn at random; a fixed seed makes each run draw the same ones.
    engine::Random::InitState(7);
  }
  ~MatchSoundsTest() override { engine::AudioDevice::SetEnabled(true); }

  // Without a skin the character has no sound configuration of its own and gets the fallback
  // variants and pitch.
  Character* At(Vector3 feet, const char* skin = nullptr) {
    Character* c = SpawnCharacter(feet);
    auto* data = registry->GetManager<game::GameStaticDataContainer>();
    if (skin) c->SetSkinResourceStaticData(data->GetResourceByIdent(skin));
    return c;
  }
  // Live sounds whose name starts with `prefix`.
  std::vector<std::shared_ptr<SMSound>> Live(const std::string& prefix) const {
    // rfind with position 0 tests the start of the name only, so "Jump" finds Jump1 to Jump3. The
    // order of the sound list is kept, which is why back() gives the newest match.
    std::vector<std::shared_ptr<SMSound>> found;
    for (const auto& s : sounds->GetSounds())
      if (s->Name.rfind(prefix, 0) == 0) found.push_back(s);
    return found;
  }
  // Needs a listener, so it must not be called after the arena has been left.
  Vector3 ListenerPosition() const { return match->Listener()->transform().position(); }

  core::GameManager* registry = nullptr;
  core::SoundManager* sounds = nullptr;
  game::SampleSceneCameraManager* camera = nullptr;
  SampleSceneSoundManager* match = nullptr;
};

TEST_F(MatchSoundsTest, JumpsOfOthersArePositionalAndCutOffAtTheirDistance) {
  ASSERT_TRUE(match->Listener());
  struct Case {
    float distance;
    bool heard;
  };
  // The limit itself is already out of reach: 7.9 is heard, 8.0 is not.
  for (const Case& c : {Case{7.9f, true}, Case{8.0f, false}, Case{12.f, false}, Case{0.5f, true}}) {
    SCOPED_TRACE(c.distance);
    Character* bot = At({c.distance, 0, 0});
    // Earlier cases leave their sounds in the list, as no frame passes between them, so the check
    // is on the growth and not on the total.
    const size_t before = Live("Jump").size();
    match->PlayJump(bot);
    ASSERT_EQ(Live("Jump").size(), before + (c.heard ? 1 : 0));
    if (!c.heard) continue;
    const auto& source = *Live("Jump").back()->Source;
    EXPECT_FLOAT_EQ(source.spatialBlend(), 1.f);
    EXPECT_FLOAT_EQ(source.minDistance(), match->MinDistance());
    EXPECT_FLOAT_EQ(source.maxDistance(), 8.f);
    EXPECT_EQ(source.rolloffMode(), engine::AudioRolloffMode::Linear);
    EXPECT_EQ(source.transform().position(), bot->transform().position());
    // At 7.9 of 8 units little gain is left, but it must still be above zero, or a sound would be
    // started that no one can hear.
    EXPECT_GT(source.GetOutputGain(ListenerPosition()), 0.f);
    // Linear roll-off reaches silence at the cut-off.
    EXPECT_FLOAT_EQ(source.GetOutputGain(bot->transform().position() + Vector3(0, 0, 8.f)), 0.f);
  }
}

TEST_F(MatchSoundsTest, TheFollowedCharactersOwnSoundsPlayFlatWhateverTheDistance) {
  // The listener is still at the origin when the sounds start, so 30 units is beyond both the 8 of
  // a jump and the 15 of an explosion. Only being followed makes them play.
  Character* player = At({30, 0, 0});
  camera->SetCameraTarget(player->gameObject());
  match->PlayJump(player);
  ASSERT_EQ(Live("Jump").size(), 1u);
  EXPECT_FLOAT_EQ(Live("Jump")[0]->Source->spatialBlend(), 0.f);

  match->PlayBoom(player);
  ASSERT_EQ(Live("Boom").size(), 1u);
  EXPECT_FLOAT_EQ(Live("Boom")[0]->Source->spatialBlend(), 0.f);

  // The listener rides on the target after the frame's updates.
  Steps(1);
  EXPECT_EQ(ListenerPosition(), player->transform().position());
}

TEST_F(MatchSoundsTest, SkinConfigurationsPickTheVariantsAndThePitch) {
  struct Case {
    const char* skin;
    std::set<std::string> jumps, falls;
    float jumpPitch, fallPitch;
  };
  const std::vector<Case> cases = {
      {nullptr, {"Jump1", "Jump2", "Jump3"}, {"Fall1", "Fall2", "Fall3"}, 1.f, 1.f},  // the fallback
      {"Skin_Robot", {"Jump2", "Jump3"}, {"Fall1", "Fall3"}, 0.8f, 0.85f},
      {"Skin_Ninja", {"Jump1", "Jump2"}, {"Fall1", "Fall2", "Fall3"}, 1.2f, 1.15f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skin ? c.skin : "no skin");
    Character* bot = At({2, 0, 0}, c.skin);
    std::set<std::string> jumps, falls;
    // Forty draws make a missed variant very unlikely: with three equally likely ones the chance
    // is about 3 * (2/3)^40, under one in a million. The sets must match exactly, so a variant the
    // skin does not allow fails the test too.
    for (int i = 0; i < 40; ++i) {
      match->PlayJump(bot);
      match->PlayFall(bot);
      auto jump = Live("Jump").back();
      auto fall = match->GetFallSound(bot);
      ASSERT_TRUE(fall);
      jumps.insert(jump->Name);
      falls.insert(fall->Name);
      EXPECT_FLOAT_EQ(jump->Source->pitch(), c.jumpPitch);
      EXPECT_FLOAT_EQ(fall->Source->pitch(), c.fallPitch);
      // Removes the character's fall entry, so that the next round's GetFallSound returns a fresh
      // sound.
      match->StopFall(bot, true);
      for (const auto& s : sounds->GetSounds()) s->Stop();
      // Each round starts two sounds, a jump and a fall, so three frames are enough to clear them.
      Steps(3);  // sweep them, one per frame
    }
    EXPECT_EQ(jumps, c.jumps);
    EXPECT_EQ(falls, c.falls);
  }
}

TEST_F(MatchSoundsTest, FallsAreHeardOnlyInsideTheHeightBandAndHorizontalReach) {
  struct Case {
    Vector3 offset;
    bool heard;
  };
  // The height is measured from the listener and must lie strictly between -5 and 13; the
  // horizontal distance must be under 8. The two are tested separately: the last case is about
  // 14.4 units away in a straight line, yet heard, because 12 is inside the band and 7.9 within
  // reach.
  const std::vector<Case> cases = {
      {{0, -4.9f, 3}, true},   {{0, -5.f, 3}, false},   {{0, 12.9f, 3}, true},
      {{0, 13.f, 3}, false},   {{7.9f, 1, 0}, true},    {{8.f, 1, 0}, false},
      {{0, 12.f, 7.9f}, true},  // far above, yet within reach horizontally
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y << "," << c.offset.z);
    Character* bot = At(ListenerPosition() + c.offset);
    match->PlayFall(bot);
    auto fall = match->GetFallSound(bot);
    ASSERT_EQ(bool(fall), c.heard);
    if (!fall) continue;
    EXPECT_TRUE(fall->IsAttachedToObject);
    EXPECT_FLOAT_EQ(fall->Source->spatialBlend(), 1.f);
    EXPECT_FLOAT_EQ(fall->Source->maxDistance(), 8.f);
    match->StopFall(bot, true);
  }
}

TEST_F(MatchSoundsTest, LandingHalvesTheFallAndFadesItOutWithoutStoppingIt) {
  Character* bot = At({3, 0, 0});
  match->PlayFall(bot);
  auto fall = match->GetFallSound(bot);
  ASSERT_TRUE(fall);
  Steps(3);  // the clip has arrived and plays
  ASSERT_TRUE(fall->Source->isPlaying());

  match->StopFall(bot, false);
  EXPECT_FLOAT_EQ(fall->GetVolume(), SampleSceneSoundManager::LANDING_VOLUME);
  EXPECT_FLOAT_EQ(fall->Source->volume(), 0.5f);
  // About half the fade time (0.5 s) at 50 frames a second: a dozen frames.
  int frames = 0;
  // The entry disappears when the fade ends, which ends the loop. The cap of 100 frames turns a
  // fade that never ends into a failure instead of a hang.
  while (match->GetFallSound(bot) && frames < 100) {
    const float before = fall->GetVolume();
    Steps(1);
    ++frames;
    // The volume may hold still for a frame but must not rise again.
    EXPECT_LE(fall->GetVolume(), before);
  }
  EXPECT_FALSE(match->GetFallSound(bot));
  // Half of 0.5 s is 0.25 s, or 12.5 frames of 0.02 s; the bounds leave room for the frames at
  // either end.
  EXPECT_GE(frames, 10);
  EXPECT_LE(frames, 16);
  EXPECT_LE(fall->GetVolume(), 0.f);
  EXPECT_FLOAT_EQ(fall->Source->volume(), 0.f);
  // The local shared pointer keeps the object readable after its entry is gone, and IsValid tells
  // that the sound manager has not retired it.
  EXPECT_TRUE(fall->IsValid);  // still live: it runs out silently and is swept then
  EXPECT_TRUE(fall->Source->isPlaying());
}

TEST_F(MatchSoundsTest, AForcedStopEndsTheFallAtOnceAndANewFallOutlivesAnOldFade) {
  Character* bot = At({3, 0, 0});
  match->PlayFall(bot);
  auto first = match->GetFallSound(bot);
  ASSERT_TRUE(first);
  Steps(3);
  match->StopFall(bot, true);
  EXPECT_FALSE(match->GetFallSound(bot));
  EXPECT_FALSE(first->Source->isPlaying());
  match->StopFall(bot, true);  // nothing left to stop

  // Land, then fall again while the first fade still runs: the new fall keeps its entry.
  match->PlayFall(bot);
  match->StopFall(bot, false);
  match->PlayFall(bot);
  auto second = match->GetFallSound(bot);
  // Forty frames are 0.8 s, well past the quarter second the first fade needs. When that fade ends
  // it must remove only its own sound: the second keeps its entry and its full volume.
  Steps(40);
  EXPECT_EQ(match->GetFallSound(bot), second);
  EXPECT_FLOAT_EQ(second->GetVolume(), 1.f);
}

TEST_F(MatchSoundsTest, ExplosionsCarryFartherAndUseBothVariants) {
  std::set<std::string> names;
  // At 14.9 units a jump would be long out of reach, while an explosion carries to just under 15.
  Character* far = At({14.9f, 0, 0});
  for (int i = 0; i < 20; ++i) {
    match->PlayBoom(far);
    ASSERT_EQ(Live("Boom").size(), 1u);
    names.insert(Live("Boom")[0]->Name);
    EXPECT_FLOAT_EQ(Live("Boom")[0]->Source->maxDistance(), 15.f);
    Live("Boom")[0]->Stop();
    // The frames sweep the stopped sound, so each round again finds exactly one.
    Steps(2);
  }
  EXPECT_EQ(names, (std::set<std::string>{"Boom1", "Boom2"}));
  match->PlayBoom(At({15.f, 0, 0}));
  EXPECT_TRUE(Live("Boom").empty());
}

TEST_F(MatchSoundsTest, BombAndBoosterCuesOnlyForTheFollowedCharacterTheArrowAlways) {
  Character* player = At({1, 0, 0});
  Character* bot = At({2, 0, 0});
  camera->SetCameraTarget(player->gameObject());
  // The bot goes first, so a cue wrongly played for it would stand at the head of the list. With
  // both characters heard there would be seven names instead of four.
  for (Character* c : {bot, player}) {
    match->PlayAttach(c);
    match->PlayDeattach(c);
    match->PlayBooster(c);
  }
  match->PlayArrowRotate();
  std::vector<std::string> names;
  for (const auto& s : sounds->GetSounds()) {
    names.push_back(s->Name);
    EXPECT_FLOAT_EQ(s->Source->spatialBlend(), 0.f);
    EXPECT_TRUE(s->Source->ignoreListenerPause());  // nothing of the arena holds in a pause
  }
  EXPECT_EQ(names, (std::vector<std::string>{"BombAttach", "BombDeattach", "Booster", "ArrowRotate"}));
}

TEST_F(MatchSoundsTest, WithoutTheSceneNothingPositionalPlays) {
  world.LoadSceneNow("Other");  // the arena's release forgets the listener
  Steps(1);
  EXPECT_FALSE(match->Listener());
  // The arena's floor went with its scene, so the character needs a new one to stand on.
  Floor(-5, 5, -5, 5);
  // One unit from the origin would be within reach of all three sounds if there were a listener,
  // so distance cannot be what keeps them silent.
  Character* bot = At({1, 0, 0});
  match->PlayJump(bot);
  match->PlayFall(bot);
  match->PlayBoom(bot);
  EXPECT_TRUE(sounds->GetSounds().empty());
}

TEST_F(MatchSoundsTest, ARunnerLeavingALedgeSoundsItsJumpItsFallAndItsLanding) {
  // A ledge 3 units above the floor; the jump off it lands some eight units on, near the listener.
  Obstacle({-7.75f, 2.5f, 0}, {2.5f, 1, 6});
  // The ledge runs from x = -9 to -6.5 with its top at y = 3, so the runner has one unit to go
  // before the edge. It starts 7.5 units from the listener horizontally, already inside the 8 of a
  // fall, and runs towards it.
  Character* bot = At({-7.5f, 3, 0}, "Skin_Robot");
  Steps(5);
  bot->moveDirection = {1, 0, 0};
  bool jumped = false, fell = false;
  std::shared_ptr<SMSound> fall;
  // No sound is asked for here: the character's own movement has to cause the jump and then the
  // fall. The jump is noted on the way because it may be swept before the fall begins.
  for (int i = 0; i < 200 && !fall; ++i) {
    Steps(1);
    jumped = jumped || !Live("Jump").empty();
    fall = match->GetFallSound(bot);
  }
  EXPECT_TRUE(jumped);
  ASSERT_TRUE(fall);
  EXPECT_FLOAT_EQ(fall->Source->pitch(), 0.85f);
  // A volume below 1 while the entry still exists proves a fade; a forced stop would have removed
  // the entry at once.
  for (int i = 0; i < 200 && match->GetFallSound(bot); ++i) {
    Steps(1);
    fell = fell || fall->GetVolume() < 1.f;
  }
  EXPECT_TRUE(fell);  // faded on landing rather than cut
  EXPECT_FALSE(match->GetFallSound(bot));
  EXPECT_LT(Position(bot).y, 1.f);
}

TEST_F(MatchSoundsTest, OnScreenACharacterTeleportsInAndExplodesAtItsDeath) {
  // Effects need drawing switched on and a camera tagged as the main one.
  world.SetDrawEnabled(true);
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag(engine::Camera::MAIN_CAMERA_TAG);
  cam->transform().SetPosition({0, 2, -8});
  cam->AddComponent<engine::Camera>();
  Character* c = At({0, 0, 0});
  c->StartEffect = "Prefabs/Effects/Start";
  c->DeathEffect = "Prefabs/Effects/Death";
  Steps(1);
  c->gameObject()->SetActive(false);  // shown again a frame later, as the menu does
  c->gameObject()->SetActive(true);
  Steps(4);  // the start effect waits a moment
  ASSERT_EQ(Live("Teleport").size(), 1u) << "one arrival, one sound";
  EXPECT_FLOAT_EQ(Live("Teleport")[0]->Source->spatialBlend(), 0.f);  // an interface sound
  EXPECT_EQ(ListenerPosition(), Vector3(0, 2, -8));  // no one followed: the listener is at the camera

  c->Kill(true);
  // No frame passes between the kill and the check, so the explosion has to sound within the call.
  // The camera is about 8.2 units away, beyond a jump's reach but inside an explosion's 15, and
  // with no one followed the sound is positional.
  ASSERT_EQ(Live("Boom").size(), 1u);
  EXPECT_FLOAT_EQ(Live("Boom")[0]->Source->spatialBlend(), 1.f);
}

TEST_F(MatchSoundsTest, APetDroppingOffTheArenaOnScreenSoundsOnlyWhenTheCameraFollowsIt) {
  world.SetDrawEnabled(true);
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag(engine::Camera::MAIN_CAMERA_TAG);
  cam->transform().SetPosition({0, 2, -8});
  cam->AddComponent<engine::Camera>();
  // The silent round comes first; the other way round, the followed pet's sound could still be
  // live and spoil the count of zero.
  for (bool followed : {false, true}) {
    SCOPED_TRACE(followed);
    engine::GameObject* go = engine::GameObject::Create("Pet");
    go->transform().SetPosition({0, -1, 0});  // below its dead line already
    go->AddComponent<engine::Rigidbody>();
    go->AddComponent<engine::CapsuleCollider>();
    engine::GameObject::Create("Model", &go->transform())->AddComponent<engine::MeshRenderer>();
    auto* pet = go->AddComponent<game::Pet>();
    pet->DeadLineY = 0;
    pet->DeathEffect = "Prefabs/Effects/Death";
    // The target is set before the step, because the pet is already below its dead line and drops
    // out on its first frame.
    camera->SetCameraTarget(followed ? go : nullptr);
    Steps(1);
    EXPECT_EQ(Live("Drop").size(), followed ? 1u : 0u);
  }
}

}  // namespace
