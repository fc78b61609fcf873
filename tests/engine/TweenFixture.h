#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

// Runs test code inside a chosen phase of the next frame, as a component would.
struct Driver : engine::Component {
  std::function<void()> onUpdate;
  std::function<void()> onLateUpdate;
  void Update() override { RunOnce(onUpdate); }
  void LateUpdate() override { RunOnce(onLateUpdate); }
  static void RunOnce(std::function<void()>& slot) {
    if (!slot) return;
    auto run = std::move(slot);
    slot = nullptr;
    run();
  }
};

// A loaded one-object scene stepped in frames of 1/60 s; `log` collects what callbacks report, in order.
class TweenFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  std::vector<std::string> log;  // outlives the runtime, whose teardown may still touch it
  engine::Runtime runtime;
  Driver* driver = nullptr;
  int frame = 0;  // frames stepped since the scene was loaded

  void SetUp() override {
    runtime.Scenes().Register(
        "Fixture", [this](engine::Scene& scene) { driver = &scene.CreateObject("driver").AddComponent<Driver>(); });
    runtime.LoadSceneNow("Fixture");
  }

  engine::Scene& Scene() { return *runtime.ActiveScene(); }
  engine::Tweens& Tweens() { return Scene().System<engine::Tweens>(); }

  void Frame(float dt = kFrame) {
    runtime.Step(dt);
    ++frame;
  }
  void Frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) Frame(dt);
  }
  void FrameWithUpdate(std::function<void()> inUpdate, float dt = kFrame) {
    driver->onUpdate = std::move(inUpdate);
    Frame(dt);
  }
  void FrameWithLateUpdate(std::function<void()> inLateUpdate, float dt = kFrame) {
    driver->onLateUpdate = std::move(inLateUpdate);
    Frame(dt);
  }
  // A callback that records its name and the frame it ran in.
  std::function<void()> Note(std::string name) {
    return [this, name] { log.push_back(name + "@" + std::to_string(frame + 1)); };
  }
};

}  // namespace tweentest
