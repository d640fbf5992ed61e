/*
 * Checks playback timing, start and stop rules, output gain and the sharing of voices between
 * sound sources. The main suite runs twice, once with an output device and once silent, and
 * expects the same results from both, so playing must not depend on being heard. Time moves only
 * when a test ticks the world in steps of 0.02 s, which lets positions be worked out by hand. Gain
 * is checked through a query that multiplies volume, groups, listener and distance, without
 * listening to any output. Voice sharing needs a real device and has its own suite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "support/AudioFiles.h"
#include "support/LogCapture.h"

namespace {

using engine::AudioListener;
using engine::AudioRolloffMode;
using engine::AudioSource;
using engine::GameObject;
using engine::Vector3;
using testsupport::AudioOutput;

class AudioSourceTest : public ::testing::TestWithParam<AudioOutput> {
 protected:
  static constexpr float kDt = 0.02f;

  AudioSourceTest() { testsupport::UseOutput(GetParam()); }
  // The switch is static, so a silent run would otherwise leave the device off for the tests that
  // follow.
  ~AudioSourceTest() override { engine::AudioDevice::SetEnabled(true); }

  // Play on awake is turned off so that a test decides when the sound starts. The object owns the
  // component, so the pointer is good only while that object lives.
  AudioSource* Source(float clipSeconds, const char* name = "Source") {
    auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(testsupport::SineClip(name, clipSeconds));
    return source;
  }
  void Run(float seconds) {
    // Rounding matters: a float division such as 0.24 / 0.02 can land just under 12, and plain
    // truncation would then lose a whole tick.
    for (int i = 0, n = int(std::lround(seconds / kDt)); i < n; ++i) world.Tick(kDt);
  }

  engine::World world;
};

TEST_P(AudioSourceTest, PlaysForTheClipsLengthInRealTimeAtItsPitch) {
  AudioSource* normal = Source(0.5f, "Normal");
  AudioSource* fast = Source(0.5f, "Fast");
  AudioSource* looped = Source(0.5f, "Looped");
  fast->SetPitch(2.f);
  looped->SetLoop(true);
  engine::Time::SetTimeScale(0.f);  // a stopped game does not hold sounds: they play in real time
  for (AudioSource* s : {normal, fast, looped}) s->Play();
  EXPECT_TRUE(normal->isPlaying());

  // At pitch 2 the 0.5 s clip lasts 0.25 s. After 0.24 s it is still playing and after 0.28 s it
  // is over, while the normal one goes on until the total reaches 0.52 s.
  Run(0.24f);
  EXPECT_TRUE(fast->isPlaying());
  EXPECT_NEAR(normal->time(), 0.24f, 1e-4f);
  Run(0.04f);
  EXPECT_FALSE(fast->isPlaying());
  EXPECT_TRUE(normal->isPlaying());
  Run(0.24f);
  EXPECT_FALSE(normal->isPlaying());
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_NEAR(looped->time(), 0.02f, 1e-4f);  // 0.52 s into a 0.5 s loop

  // Changing the pitch mid-way keeps the position reached so far.
  normal->Play();
  Run(0.2f);
  // 0.2 s at full pitch plus 0.4 s at half pitch gives 0.2 + 0.2 = 0.4 s into the clip. The last
  // 0.1 s then takes 0.2 s of real time, so a run of 0.24 s passes the end.
  normal->SetPitch(0.5f);
  Run(0.4f);
  EXPECT_NEAR(normal->time(), 0.4f, 1e-4f);
  EXPECT_TRUE(normal->isPlaying());
  Run(0.24f);
  EXPECT_FALSE(normal->isPlaying());
}

TEST_P(AudioSourceTest, ListenerPauseHoldsOnlyTheSourcesThatObeyIt) {
  AudioSource* game = Source(0.5f, "Game");
  AudioSource* ui = Source(0.5f, "Ui");
  ui->SetIgnoreListenerPause(true);
  game->Play();
  ui->Play();
  Run(0.2f);

  AudioListener::SetPause(true);
  // A held source reports that it is not playing, although it keeps its position and goes on by
  // itself once the pause is lifted.
  EXPECT_FALSE(game->isPlaying());
  EXPECT_TRUE(ui->isPlaying());
  Run(1.f);
  EXPECT_NEAR(game->time(), 0.2f, 1e-4f);
  EXPECT_FALSE(ui->isPlaying());

  AudioListener::SetPause(false);
  EXPECT_TRUE(game->isPlaying());
  // The game sound resumes at 0.2 s: 0.28 s more brings it to 0.48 s, still inside the clip, and
  // another 0.04 s takes it past 0.5 s.
  Run(0.28f);
  EXPECT_TRUE(game->isPlaying());
  Run(0.04f);
  EXPECT_FALSE(game->isPlaying());
}

TEST_P(AudioSourceTest, StopsWhenStoppedDisabledOrGivenAnotherClip) {
  AudioSource* a = Source(1.f, "A");
  a->Play();
  a->Stop();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(a->time(), 0.f);

  a->Play();
  a->gameObject()->SetActive(false);
  EXPECT_FALSE(a->isPlaying());
  // Going inactive ends the sound for good. It does not resume here, and play on awake is off, so
  // nothing starts it again.
  a->gameObject()->SetActive(true);
  EXPECT_FALSE(a->isPlaying());

  a->Play();
  a->SetClip(testsupport::SineClip("B", 1.f));
  EXPECT_FALSE(a->isPlaying());

  // Without a clip, or on a disabled source, Play does nothing.
  a->SetClip(nullptr);
  a->Play();
  EXPECT_FALSE(a->isPlaying());
  AudioSource* off = Source(1.f, "Off");
  off->SetEnabled(false);
  testsupport::LogCapture log;
  off->Play();
  EXPECT_FALSE(off->isPlaying());
  EXPECT_TRUE(log.Contains("can't play a disabled source on Off"));
}

TEST_P(AudioSourceTest, PlayOnAwakeStartsWithTheObject) {
  auto* go = GameObject::Create("Later");
  // The object is inactive before the component is added, which leaves time to give it a clip
  // before it wakes. Play on awake is not set here, so this also checks that it is on by default.
  go->SetActive(false);
  auto* source = go->AddComponent<AudioSource>();
  source->SetClip(testsupport::SineClip("Later", 1.f));
  EXPECT_FALSE(source->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
}

TEST_P(AudioSourceTest, LinearRolloffFadesToSilenceAtTheMaximumDistance) {
  AudioSource* s = Source(1.f);
  s->SetSpatialBlend(1.f);
  s->SetRolloffMode(AudioRolloffMode::Linear);
  s->SetMinDistance(1.f);
  s->SetMaxDistance(8.f);
  struct Case {
    float distance, gain;
  };
  // Between the two distances the gain is (max - d) / (max - min): at 4.5 that is 3.5 / 7 = 0.5,
  // at 7.9 it is 0.1 / 7. Nearer than the minimum it stays at 1, and from the maximum on it is 0.
  for (Case c : {Case{0.f, 1.f}, Case{1.f, 1.f}, Case{4.5f, 0.5f}, Case{7.9f, 0.1f / 7.f}, Case{8.f, 0.f},
                 Case{20.f, 0.f}}) {
    SCOPED_TRACE(c.distance);
    EXPECT_NEAR(s->GetOutputGain(Vector3{c.distance, 0, 0}), c.gain, 1e-5f);
  }
  EXPECT_GT(s->GetOutputGain(Vector3{0, 0, 7.9f}), 0.f);

  s->SetRolloffMode(AudioRolloffMode::Logarithmic);
  // The logarithmic gain is min / d, so 1 / 4 = 0.25. Past the maximum of 8 the distance counts as
  // 8, which gives 1 / 8 = 0.125 and never silence.
  EXPECT_NEAR(s->GetOutputGain(Vector3{4, 0, 0}), 0.25f, 1e-5f);
  EXPECT_NEAR(s->GetOutputGain(Vector3{50, 0, 0}), 0.125f, 1e-5f);  // held beyond the maximum

  // A flat source ignores distance; half a blend is half way.
  s->SetRolloffMode(AudioRolloffMode::Linear);
  s->SetSpatialBlend(0.f);
  EXPECT_EQ(s->GetOutputGain(Vector3{100, 0, 0}), 1.f);
  s->SetSpatialBlend(0.5f);
  // At 100 the linear fade alone gives 0, so half a blend lies midway between the flat gain 1 and
  // 0.
  EXPECT_NEAR(s->GetOutputGain(Vector3{100, 0, 0}), 0.5f, 1e-6f);
}

TEST_P(AudioSourceTest, OutputGainFollowsVolumeMuteGroupsAndTheListener) {
  AudioSource* s = Source(1.f);
  s->SetVolume(0.8f);
  auto bus = engine::AudioMixerGroup::Get("AudioSourceTest.Bus");
  auto sub = std::make_shared<engine::AudioMixerGroup>("AudioSourceTest.Sub");
  ASSERT_TRUE(sub->SetParent(bus));
  EXPECT_FALSE(bus->SetParent(sub));  // would be a loop
  s->SetOutputAudioMixerGroup(sub);
  bus->SetVolume(0.5f);
  sub->SetVolume(0.5f);
  // Every level of the chain multiplies: 0.8 for the source, 0.5 for its group and 0.5 for the
  // parent. Muting the parent silences the source through the child group.
  EXPECT_NEAR(s->GetOutputGain(), 0.2f, 1e-6f);
  bus->SetMute(true);
  EXPECT_EQ(s->GetOutputGain(), 0.f);
  bus->SetMute(false);
  bus->SetVolume(1.f);
  s->SetMute(true);
  EXPECT_EQ(s->GetOutputGain(), 0.f);
  s->SetMute(false);

  // Out-of-range values are clamped; the positional fade is measured from the listener's object.
  s->SetVolume(3.f);
  EXPECT_EQ(s->volume(), 1.f);
  // NaN fails every comparison, so a plain clamp could let it through and spoil each product after
  // it; it has to end up as silence.
  s->SetVolume(NAN);
  EXPECT_EQ(s->volume(), 0.f);
  s->SetVolume(1.f);
  s->SetOutputAudioMixerGroup(nullptr);
  s->SetSpatialBlend(1.f);
  s->SetRolloffMode(AudioRolloffMode::Linear);
  s->SetMaxDistance(10.f);
  auto* ear = GameObject::Create("Ear");
  ear->AddComponent<AudioListener>();
  ear->transform().SetPosition({5.5f, 0, 0});
  // The listener is 5.5 away and the minimum distance is left at its default of 1, so the gain is
  // (10 - 5.5) / (10 - 1) = 0.5. The listener's volume then halves it.
  EXPECT_NEAR(s->GetOutputGain(), 0.5f, 1e-6f);
  AudioListener::SetVolume(0.5f);
  EXPECT_NEAR(s->GetOutputGain(), 0.25f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Output, AudioSourceTest, ::testing::Values(AudioOutput::Device, AudioOutput::Silent),
                         [](const auto& info) { return testsupport::OutputName(info.param); });

// Only with an output device: without one no source is heard and there are no voices to share.
class AudioVoiceTest : public AudioSourceTest {};

TEST_P(AudioVoiceTest, VoicesGoToTheMostImportantSounds) {
  if (!engine::AudioDevice::Open()) GTEST_SKIP() << "no output device here: sources play unheard";
  std::vector<AudioSource*> minor;
  // Fills every voice with sounds of equal rank. A larger priority number means less important,
  // and no tick runs in this test, so no clip can end and free a voice by itself.
  for (int i = 0; i < engine::AudioDevice::MAX_VOICES; ++i) {
    AudioSource* s = Source(5.f, "Minor");
    s->SetPriority(200);
    s->Play();
    minor.push_back(s);
  }
  EXPECT_TRUE(minor.back()->HasVoice());
  AudioSource* equal = Source(5.f, "Equal");
  equal->SetPriority(200);
  equal->Play();
  EXPECT_FALSE(equal->HasVoice());  // no one less important to give way
  EXPECT_TRUE(equal->isPlaying());  // but it plays on, unheard

  AudioSource* music = Source(5.f, "Music");
  music->SetPriority(0);
  music->Play();
  EXPECT_TRUE(music->HasVoice());
  EXPECT_FALSE(minor.front()->HasVoice());  // the oldest of the least important gave way
  EXPECT_TRUE(minor.front()->isPlaying());

  // This source still had its voice, since only the oldest one gave way. The freed voice is not
  // handed at once to the sources that play unheard, so the count drops by one.
  minor[1]->Stop();
  EXPECT_EQ(engine::AudioDevice::VoicesInUse(), engine::AudioDevice::MAX_VOICES - 1);
}

INSTANTIATE_TEST_SUITE_P(Output, AudioVoiceTest, ::testing::Values(AudioOutput::Device),
                         [](const auto& info) { return testsupport::OutputName(info.param); });

}  // namespace
