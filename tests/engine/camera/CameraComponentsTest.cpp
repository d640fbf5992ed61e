/*
 * Checks that the camera components can be set up from scene data. Each test turns JSON text into
 * live objects through Instantiate and then reads the fields back from the components. One test
 * covers a complete, valid scene with targets given by path. The other feeds in broken blend
 * values and expects the defaults plus a single log line.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraComponents.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Instantiate.h"
#include "support/LogCapture.h"

using namespace engine;
using nlohmann::json;

namespace {

class CameraComponentsTest : public ::testing::Test {
 protected:
  // The components have to be registered before Build meets their "type" names in the JSON.
  void SetUp() override { RegisterCameraComponents(); }
  GameObject* Build(const char* text) { return Instantiate(json::parse(text)); }
  World world;
};

TEST_F(CameraComponentsTest, SceneDataSetsEveryFieldAndTargetsByPath) {
  testsupport::LogCapture log;
  GameObject* root = Build(R"({
    "name": "Cameras",
    "components": [
      {"type": "CameraBrain", "DefaultBlend": {"style": "Linear", "time": 0.75}, "IgnoreTimeScale": true},
      {"type": "ImpulseListener", "Gain": 0.5},
      {"type": "ImpulseSource", "DefaultVelocity": [0, 0, 1], "Amplitude": 2, "Frequency": 8, "AttackTime": 0.01,
       "SustainTime": 0.3, "DecayTime": 0.9, "ImpactRadius": 4, "DissipationDistance": 6}
    ],
    "children": [
      {"name": "Player"},
      {"name": "Game", "components": [
        {"type": "VirtualCamera", "Priority": 7, "Follow": "Player", "LookAt": "Player", "FollowOffset": [0, 9, -7],
         "Damping": [0, 0.5, 1], "LookAtDamping": 0.2, "FieldOfView": 45}
      ]}
    ]})");
  ASSERT_NE(root, nullptr);
  // The message is streamed only when the check fails, so front() is not reached on an empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();

  auto* brain = root->GetComponent<CameraBrain>();
  EXPECT_EQ(brain->DefaultBlend.style, CameraBlendStyle::Linear);
  EXPECT_EQ(brain->DefaultBlend.time, 0.75f);
  EXPECT_TRUE(brain->IgnoreTimeScale);
  EXPECT_EQ(root->GetComponent<ImpulseListener>()->Gain, 0.5f);
  auto* source = root->GetComponent<ImpulseSource>();
  EXPECT_EQ(source->DefaultVelocity, Vector3(0, 0, 1));
  EXPECT_EQ(source->Amplitude, 2);
  EXPECT_EQ(source->Frequency, 8);
  // The three envelope times are flat keys of the component in JSON but land in the nested
  // Envelope.
  EXPECT_EQ(source->Envelope.AttackTime, 0.01f);
  EXPECT_EQ(source->Envelope.SustainTime, 0.3f);
  EXPECT_EQ(source->Envelope.DecayTime, 0.9f);
  EXPECT_EQ(source->ImpactRadius, 4);
  EXPECT_EQ(source->DissipationDistance, 6);

  auto* v = root->GetComponentInChildren<VirtualCamera>();
  // The camera sits on "Game" while "Player" is its sibling, so the path in Follow and LookAt is
  // not resolved from the camera's own object.
  GameObject* player = root->transform().Find("Player")->gameObject();
  EXPECT_EQ(v->Priority, 7);
  EXPECT_EQ(v->Follow.Get(), player);
  EXPECT_EQ(v->LookAt.Get(), player);
  EXPECT_EQ(v->FollowOffset, Vector3(0, 9, -7));
  EXPECT_EQ(v->Damping, Vector3(0, 0.5f, 1));
  EXPECT_EQ(v->LookAtDamping, 0.2f);
  EXPECT_EQ(v->FieldOfView, 45);
}

TEST_F(CameraComponentsTest, BadBlendIsOneLogLineAndKeepsTheDefault) {
  // An unknown style, a negative time and a value that is no object. In the first case the time of
  // 1 is valid by itself, yet the default of 2 must stay, so a bad blend is rejected as a whole.
  for (const char* blend : {R"({"style": "Wobble", "time": 1})", R"({"time": -1})", R"("EaseInOut")"}) {
    SCOPED_TRACE(blend);
    testsupport::LogCapture log;
    const std::string text =
        std::string(R"({"name": "Cam", "components": [{"type": "CameraBrain", "DefaultBlend": )") + blend + "}]}";
    GameObject* go = Build(text.c_str());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("DefaultBlend"));
    const CameraBlendDefinition& b = go->GetComponent<CameraBrain>()->DefaultBlend;
    // The third case names the default style as a bare string, so the style alone could not show
    // that it was refused; the log line does.
    EXPECT_EQ(b.style, CameraBlendStyle::EaseInOut);
    EXPECT_EQ(b.time, 2.f);
  }
}

}  // namespace
