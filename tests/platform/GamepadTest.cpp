/*
 * Feeds hand-made SDL controller events to the input source and checks that they work the controls
 * meant for touch. The scene holds a look field over the whole canvas and a hand button tied to
 * the south pad button by a key shortcut. Events go straight to the source, and their effect is
 * read after the runtime has stepped.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchField.h"
#include "platform/SdlInputSource.h"

namespace {

// The rest of the event stays zero, the button's state included, so press and release differ by
// their type alone.
SDL_Event PadButton(Uint32 type, Uint8 button) {
  SDL_Event event{};
  event.type = type;
  event.cbutton.button = button;
  return event;
}

// The value is a signed 16-bit reading: 0 is the centre and 32767 is full right or down.
SDL_Event PadAxis(Uint8 axis, Sint16 value) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.axis = axis;
  event.caxis.value = value;
  return event;
}

// A pad drives the on-screen controls: the south button holds the hand, the right stick looks.
class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime_.Service<engine::Input>().AddSource(&pad_);
    runtime_.Scenes().Register("Hud", [this](engine::Scene& scene) {
      engine::SceneObject& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      canvas.AddComponent<engine::RectTransform>().Stretch();
      engine::SceneObject& field = scene.CreateObject("touchfield", &canvas);
      field.AddComponent<engine::RectTransform>().Stretch();
      field.AddComponent<engine::Image>().color = engine::Color::Clear();
      field_ = &field.AddComponent<engine::TouchField>();
      engine::SceneObject& hand = scene.CreateObject("hand", &canvas);
      hand.AddComponent<engine::RectTransform>().Size({200, 200}).At({500, -200});
      hand.AddComponent<engine::Image>();
      auto& button = hand.AddComponent<engine::Button>();
      // The listeners mirror the button's state into holding_, so a release that comes too early
      // shows as false.
      button.onPress.AddListener([this] { holding_ = true; });
      button.onRelease.AddListener([this] { holding_ = false; });
      hand.AddComponent<engine::KeyShortcut>(engine::KeyCode::JoystickSouth);
    });
    runtime_.LoadSceneNow("Hud");
  }
  // The input service holds a pointer to pad_, which is destroyed before runtime_ because it is
  // declared after it, so it must be taken out first.
  void TearDown() override { runtime_.Service<engine::Input>().RemoveSource(&pad_); }

  engine::Runtime runtime_;
  platform::SdlInputSource pad_{engine::ControlScheme::Touch};
  engine::TouchField* field_ = nullptr;
  bool holding_ = false;
};

TEST_F(GamepadTest, SouthButtonHoldsTheHandWhileDown) {
  runtime_.Step(1 / 60.0f);
  pad_.HandleEvent(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
  runtime_.Step(1 / 60.0f);
  EXPECT_TRUE(holding_);
  runtime_.Step(1 / 60.0f);
  EXPECT_TRUE(holding_) << "held, not tapped";
  pad_.HandleEvent(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
  runtime_.Step(1 / 60.0f);
  EXPECT_FALSE(holding_);
}

TEST_F(GamepadTest, RightStickDragsTheLookFieldAtASteadySpeed) {
  pad_.HandleEvent(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767));
  runtime_.Step(0.02f);
  // The drag is a speed times the frame time, so a full push for 0.02 s gives a fiftieth of the
  // pixels per second, within half a pixel.
  EXPECT_NEAR(field_->TouchDist().x, engine::TouchField::kStickPixelsPerSecond * 0.02f, 0.5f);
  EXPECT_EQ(field_->TouchDist().y, 0);
  // A stick sends events only when it moves, so the centre has to be reported for the drag to end.
  pad_.HandleEvent(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0));
  runtime_.Step(0.02f);
  EXPECT_EQ(field_->TouchDist().x, 0);
}

}  // namespace
