#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "game/hud/GameUI.h"
#include "tests/support/FreshProgress.h"
#include "tests/support/NightHud.h"

namespace threattest {

using engine::SceneObject;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

// A flat 60 x 60 hall at y 0 with its navigation mesh, a player standing at the origin facing +z (a capsule,
// kinematic unless walkingPlayer is set, with its camera at eye height and the chase music's source), and the overlay
// on "ui". Each test adds its threats and walls through `extra`, which runs inside the scene's build.
class ThreatFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetMuted(true);
    engine::Log::ClearRecent();
    engine::Random::Seed(5);
  }
  void TearDown() override { engine::Log::SetMuted(false); }

  void Load(const std::function<void(engine::Scene&)>& extra) {
    runtime.Scenes().Register("Game", [this, extra](engine::Scene& scene) {
      const engine::Scene::BuildScope scope(scene);
      scene.System<engine::NavMeshWorld>().SetNavMesh(HallNavMesh());
      SceneObject& floor = scene.CreateObject("floor");
      auto& ground = floor.AddComponent<engine::BoxCollider>();
      ground.size = {60, 0.2f, 60};
      ground.center = {0, -0.1f, 0};
      ground.isStatic = true;
      player = &scene.CreateObject("player");
      player->SetPosition({0, 0.8f, 0});
      auto& body = player->AddComponent<engine::Rigidbody>();
      body.isKinematic = !walkingPlayer;
      body.freezeRotation = true;
      auto& capsule = player->AddComponent<engine::CapsuleCollider>();
      capsule.height = 1.6f;
      capsule.radius = 0.35f;
      music = &player->AddComponent<engine::AudioSource>();
      eye = &scene.CreateObject("MainCamera", player);
      eye->SetLocalPosition({0, 0.6f, 0});
      eye->AddComponent<engine::Camera>();
      SceneObject& owner = scene.CreateObject("ui");
      hud = testsupport::BuildNightHud(scene, owner);
      extra(scene);
    });
    ASSERT_TRUE(runtime.LoadSceneNow("Game"));
  }

  // A solid box standing on the floor.
  static SceneObject& Wall(engine::Scene& scene, Vec3 centre, Vec3 size) {
    SceneObject& wall = scene.CreateObject("wall");
    wall.SetPosition(centre);
    wall.AddComponent<engine::BoxCollider>().size = size;
    return wall;
  }

  void Run(float seconds) { runtime.RunFor(seconds, kFrame); }
  // Frames until done() holds; false when maxSeconds ran out first.
  bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
    for (float t = 0; t < maxSeconds; t += kFrame) {
      runtime.Step(kFrame);
      if (done()) return true;
    }
    return false;
  }
  bool Shown(const SceneObject* object) const { return object && object->ActiveSelf(); }
  game::GameUI& Ui() const { return *hud.ui; }

  static std::shared_ptr<const engine::NavMeshData> HallNavMesh();

  // A dynamic body, pushed by velocity as the game's player is, instead of one the test puts where it likes.
  bool walkingPlayer = false;
  testsupport::FreshProgress progress;
  engine::Runtime runtime;
  SceneObject* player = nullptr;
  SceneObject* eye = nullptr;
  engine::AudioSource* music = nullptr;
  testsupport::NightHud hud;
};

// A short silent clip.
engine::AudioClipRef Clip();

}  // namespace threattest
