/*
 * Builds a small canvas once for each control scheme and asks the UI system what it would draw and
 * what a touch would hit. The scheme is set before the scene loads, and each round has a runtime
 * of its own, so nothing carries over from one scheme to the other.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchOnly.h"
#include "engine/ui/UISystem.h"

namespace {

// The joystick is drawn and hit under touch controls only; the map button under both.
TEST(TouchOnlyTest, TouchWidgetsLeaveDrawingAndHitsUnderPcControls) {
  for (const engine::ControlScheme scheme : {engine::ControlScheme::Touch, engine::ControlScheme::Pc}) {
    engine::Runtime runtime;
    runtime.Service<engine::Input>().SetControlScheme(scheme);
    runtime.Scenes().Register("Hud", [](engine::Scene& scene) {
      engine::SceneObject& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      canvas.AddComponent<engine::RectTransform>().Stretch();
      engine::SceneObject& joystick = scene.CreateObject("joystick", &canvas);
      joystick.AddComponent<engine::RectTransform>().Size({200, 200}).At({-400, -150});
      // The marker sits on the parent, which has no image; the image below it has to follow its
      // parent out of drawing and hits.
      joystick.AddComponent<engine::TouchOnly>();
      engine::SceneObject& handle = scene.CreateObject("Background", &joystick);
      handle.AddComponent<engine::RectTransform>().Size({200, 200});
      handle.AddComponent<engine::Image>();
      engine::SceneObject& mapButton = scene.CreateObject("mapButton", &canvas);
      mapButton.AddComponent<engine::RectTransform>().Size({100, 100}).At({500, 250});
      mapButton.AddComponent<engine::Image>();
    });
    runtime.LoadSceneNow("Hud");
    const engine::Scene& scene = *runtime.ActiveScene();
    const bool touch = scheme == engine::ControlScheme::Touch;
    EXPECT_EQ(engine::UISystem::DrawOrder(scene).size(), touch ? 2u : 1u);
    // Positions count from the canvas centre with y upwards: on 1280x720 the joystick is at 640 -
    // 400 = 240, 360 - 150 = 210, and the map button at 1140, 610.
    EXPECT_EQ(engine::UISystem::HitTest(scene, {240, 210}) != nullptr, touch);
    EXPECT_NE(engine::UISystem::HitTest(scene, {1140, 610}), nullptr);
  }
}

}  // namespace
