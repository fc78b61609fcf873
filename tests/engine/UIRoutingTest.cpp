/*
 * Drives the UI with scripted fingers and keys through a full Runtime, and checks both where
 * widgets are laid out and which of them reacts. The fixture builds one canvas with a button, a
 * cover, a touch field, a joystick and a slider. Tests change the state in the scripted source and
 * then step a frame, since the widgets respond only when the frame runs. The separate tests build
 * their own runtimes to check canvas scaling, safe areas and scaled parents. Positions are written
 * in canvas units from the centre and converted to pixels by Screen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TouchField.h"
#include "tests/support/ScriptedInput.h"

namespace {

using engine::Vec2;

// A 1280x720 canvas shown on a 2560x1440 screen: every canvas unit is two pixels.
class UIRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source.next.screenWidth = 2560;
    source.next.screenHeight = 1440;
    runtime.Scenes().Register("UI", [this](engine::Scene& scene) {
      auto& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      canvas.AddComponent<engine::RectTransform>().Stretch();
      auto widget = [&](const char* name, Vec2 at, Vec2 size) -> engine::SceneObject& {
        auto& object = scene.CreateObject(name, &canvas);
        object.AddComponent<engine::RectTransform>().Size(size).At(at);
        object.AddComponent<engine::Image>();
        return object;
      };
      button = &widget("button", {0, 0}, {200, 100}).AddComponent<engine::Button>();
      button->onClick.AddListener([this] { ++clicks; });
      // Drawn later, so on top of the button's right half.
      cover = &widget("cover", {100, 0}, {100, 100});
      field = &widget("field", {400, 0}, {400, 600}).AddComponent<engine::TouchField>();
      auto& stickArea = widget("joystick", {-400, -200}, {300, 300});
      auto& background = widget("Background", {0, 0}, {200, 200});
      // The background and handle are first made under the canvas and then moved. The joystick
      // test counts on the background being centred on the stick area, at (-400, -200).
      background.SetParent(&stickArea, false);
      auto& handle = widget("Handle", {0, 0}, {80, 80});
      handle.SetParent(&background, false);
      stick = &stickArea.AddComponent<engine::Joystick>();
      stick->background = &background;
      stick->handle = &handle;
      auto& sliderObject = widget("slider", {0, 250}, {400, 40});
      slider = &sliderObject.AddComponent<engine::Slider>();
    });
    runtime.LoadSceneNow("UI");
    runtime.Service<engine::Input>().AddSource(&source);
    // Runs one frame with the source attached, so its screen size is in use before a test converts
    // positions to pixels.
    Step();
  }
  void Step() { runtime.Step(1.0f / 60.0f); }
  // Canvas units from the centre to screen pixels.
  static Vec2 Screen(Vec2 canvasFromCentre) { return (canvasFromCentre + Vec2(640, 360)) * 2.0f; }
  // Press and release fall in separate frames, so that the button sees the finger go down before
  // it goes up.
  void Tap(Vec2 canvasFromCentre) {
    source.Press(1, Screen(canvasFromCentre));
    Step();
    source.Release(1);
    Step();
  }

  engine::Runtime runtime;
  testsupport::ScriptedInput source;
  engine::Button* button = nullptr;
  engine::SceneObject* cover = nullptr;
  engine::TouchField* field = nullptr;
  engine::Joystick* stick = nullptr;
  engine::Slider* slider = nullptr;
  int clicks = 0;
};

TEST(CanvasScaleTest, AnExpandingCanvasHoldsTheWholeReferenceOnEveryShape) {
  struct Case {
    int width, height;
    Vec2 canvas;
  };
  // The scale is the smaller of width / 1280 and height / 720, and the canvas is the screen
  // divided by it. For 960x720 that is 0.75, giving 1280x960; for 2340x1080 it is 1.5, giving
  // 1560x720. So neither side falls below the reference.
  const Case cases[] = {{960, 720, {1280, 960}},  {1024, 768, {1280, 960}},  {1280, 720, {1280, 720}},
                        {1680, 720, {1680, 720}}, {2340, 1080, {1560, 720}}, {854, 480, {1281, 720}}};
  for (const Case& c : cases) {
    engine::Runtime runtime;
    testsupport::ScriptedInput screen;
    screen.next.screenWidth = c.width;
    screen.next.screenHeight = c.height;
    engine::Canvas* canvas = nullptr;
    runtime.Scenes().Register("UI", [&](engine::Scene& scene) {
      canvas = &scene.CreateObject("Canvas").AddComponent<engine::Canvas>();
      canvas->screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;
    });
    runtime.LoadSceneNow("UI");
    runtime.Service<engine::Input>().AddSource(&screen);
    runtime.Step(1.0f / 60);
    // The tolerance of one unit allows for sizes that don't divide evenly, such as 854 / (480 /
    // 720) = 1281.
    EXPECT_NEAR(canvas->Size().x, c.canvas.x, 1) << c.width << "x" << c.height;
    EXPECT_NEAR(canvas->Size().y, c.canvas.y, 1) << c.width << "x" << c.height;
  }
}

TEST(SafeAreaTest, TheLayoutKeepsClearOfTheScreensInsetsAndOnlyCoversReachPastThem) {
  struct Case {
    const char* what;
    int width, height;
    engine::ScreenInsets insets;
    engine::UIRect safe;  // screen pixels
  };
  // Insets are given as left, right, top and bottom, while rectangles start at the lower left, so
  // the bottom inset raises min.y. In the last row, 5000 is held to 1280 / 4 = 320 and the
  // negative top inset counts as zero.
  const Case cases[] = {
      {"no insets", 1280, 720, {}, {{0, 0}, {1280, 720}}},
      {"a notch at the left and the gesture bar", 2340, 1080, {132, 0, 0, 63}, {{132, 63}, {2340, 1080}}},
      {"cut-outs at both sides, turned the other way", 1600, 720, {80, 80, 0, 40}, {{80, 40}, {1520, 720}}},
      {"a report larger than the screen is held to a quarter", 1280, 720, {5000, 0, -20, 0}, {{320, 0}, {1280, 720}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Runtime runtime;
    testsupport::ScriptedInput screen;
    screen.next.screenWidth = c.width;
    screen.next.screenHeight = c.height;
    screen.next.safeInsets = c.insets;
    engine::RectTransform *corner = nullptr, *topRight = nullptr, *page = nullptr, *cover = nullptr;
    int clicks = 0;
    runtime.Scenes().Register("UI", [&](engine::Scene& scene) {
      auto& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>().screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;
      canvas.AddComponent<engine::RectTransform>().Stretch();
      auto& pageObject = scene.CreateObject("page", &canvas);
      page = &pageObject.AddComponent<engine::RectTransform>().Stretch();
      auto& cornerObject = scene.CreateObject("stick", &pageObject);
      corner =
          &cornerObject.AddComponent<engine::RectTransform>().Anchor({0, 0}, {0, 0}).Pivot({0, 0}).Size({200, 200});
      cornerObject.AddComponent<engine::Image>();
      cornerObject.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
      auto& topRightObject = scene.CreateObject("gear", &pageObject);
      topRight =
          &topRightObject.AddComponent<engine::RectTransform>().Anchor({1, 1}, {1, 1}).Pivot({1, 1}).Size({96, 96});
      // This cover is created last and spans the whole screen, but it has neither an image nor a
      // button, so the tap at the end still reaches the control beneath it.
      cover = &scene.CreateObject("fade", &pageObject).AddComponent<engine::RectTransform>().FillScreen();
    });
    runtime.LoadSceneNow("UI");
    runtime.Service<engine::Input>().AddSource(&screen);
    runtime.Step(1.0f / 60);

    const auto expectRect = [](const engine::UIRect& actual, const engine::UIRect& expected, const char* name) {
      EXPECT_NEAR(actual.min.x, expected.min.x, 0.5f) << name;
      EXPECT_NEAR(actual.min.y, expected.min.y, 0.5f) << name;
      EXPECT_NEAR(actual.max.x, expected.max.x, 0.5f) << name;
      EXPECT_NEAR(actual.max.y, expected.max.y, 0.5f) << name;
    };
    expectRect(page->ScreenRect(), c.safe, "a page fills the safe area");
    expectRect(cover->ScreenRect(), {{0, 0}, {float(c.width), float(c.height)}}, "a cover fills the screen");
    EXPECT_NEAR(corner->ScreenRect().min.x, c.safe.min.x, 0.5f);
    EXPECT_NEAR(corner->ScreenRect().min.y, c.safe.min.y, 0.5f);
    EXPECT_NEAR(topRight->ScreenRect().max.x, c.safe.max.x, 0.5f);
    EXPECT_NEAR(topRight->ScreenRect().max.y, c.safe.max.y, 0.5f);
    // The whole 1280x720 layout fits inside the safe area, touching it on one side at least.
    const Vec2 safeUnits = page->CanvasRect().Size();
    EXPECT_GE(safeUnits.x, 1280 - 0.5f);
    EXPECT_GE(safeUnits.y, 720 - 0.5f);
    EXPECT_NEAR(std::min(safeUnits.x / 1280, safeUnits.y / 720), 1, 1e-3f);

    // A finger goes where the control is drawn.
    screen.Press(1, corner->ScreenRect().Center());
    runtime.Step(1.0f / 60);
    screen.Release(1);
    runtime.Step(1.0f / 60);
    EXPECT_EQ(clicks, 1);
  }
}

TEST(RectScaleTest, AScaledPanelScalesThePlaceAndSizeOfWhatItHolds) {
  engine::Runtime runtime;
  engine::RectTransform* child = nullptr;
  runtime.Scenes().Register("UI", [&](engine::Scene& scene) {
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    auto& panel = scene.CreateObject("panel", &canvas);
    panel.AddComponent<engine::RectTransform>().Size({400, 400}).At({100, 0});
    panel.SetLocalScale({0.5f, 0.5f, 1});
    auto& mark = scene.CreateObject("mark", &panel);
    child = &mark.AddComponent<engine::RectTransform>().Size({40, 20}).At({100, -60});
  });
  runtime.LoadSceneNow("UI");
  // The panel's centre at (740, 360); the mark 100 and -60 units from it at half scale.
  const engine::UIRect rect = child->CanvasRect();
  // The mark's offset is halved to (50, -30), giving (790, 330), and its size of 40x20 becomes
  // 20x10. Halves are exact in floating point, so equality can be tested directly.
  EXPECT_EQ(rect.Center(), Vec2(790, 330));
  EXPECT_EQ(rect.Size(), Vec2(20, 10));
}

TEST_F(UIRoutingTest, ATapClicksTheTopmostWidgetOnly) {
  Tap({-50, 0});
  EXPECT_EQ(clicks, 1);
  // The button spans x from -100 to 100 and the cover from 50 to 150, so 75 lies on both, while
  // -50 lies on the button alone.
  Tap({75, 0});  // on the cover, which takes no clicks itself and hides the button
  EXPECT_EQ(clicks, 1);
  cover->SetActive(false);
  Tap({75, 0});
  EXPECT_EQ(clicks, 2);
  // The button is uncovered and still under the finger here, so only the interactable flag can
  // stop the click.
  button->interactable = false;
  Tap({-50, 0});
  EXPECT_EQ(clicks, 2);
}

TEST_F(UIRoutingTest, ReleasingOutsideThePressedButtonDoesNotClick) {
  source.Press(1, Screen({-50, 0}));
  Step();
  // Moves the held finger onto bare canvas, so that the release has no widget beneath it.
  source.next.fingers[0].position = Screen({-500, 300});
  Step();
  source.Release(1);
  Step();
  EXPECT_EQ(clicks, 0);
}

TEST_F(UIRoutingTest, TouchFieldReportsTheDragOfItsOwnFingerPerFrame) {
  source.Press(4, Screen({400, 0}));
  source.Press(5, Screen({-50, 0}));  // a second finger on the button does not disturb the look
  Step();
  EXPECT_TRUE(field->Pressed());
  EXPECT_EQ(field->TouchDist(), Vec2(0));
  // Fingers are listed in the order they were pressed: index 0 is finger 4 on the field, and index
  // 1 is finger 5 on the button.
  source.next.fingers[0].position += Vec2(30, -12);
  source.next.fingers[1].position += Vec2(5, 5);
  Step();
  // The distance is in screen pixels: it isn't divided by the canvas scale of 2, and finger 5's
  // movement isn't mixed in.
  EXPECT_EQ(field->TouchDist(), Vec2(30, -12));
  // The finger stays down but does not move, so the distance must fall back to zero instead of
  // keeping the last drag.
  Step();
  EXPECT_EQ(field->TouchDist(), Vec2(0));
  source.Release(4);
  Step();
  EXPECT_FALSE(field->Pressed());
}

TEST_F(UIRoutingTest, JoystickFollowsTheFingerWithinItsRadiusAndResetsOnRelease) {
  // The background is 200 units wide, so its radius is 100 and an offset of 50 reads as 0.5.
  source.Press(2, Screen({-400 + 50, -200}));  // half the background's radius to the right
  Step();
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
  EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-4f);
  // At 300 units up, the finger is three radii away, and the reading is held at 1.
  source.next.fingers[0].position = Screen({-400, -200 + 300});
  Step();
  EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-4f);
  source.Release(2);
  Step();
  EXPECT_EQ(stick->Direction(), Vec2(0));
  // With no finger on it, the keyboard pushes it.
  source.next.keys = {engine::KeyCode::D};
  Step();
  EXPECT_EQ(stick->Horizontal(), 1.0f);
}

TEST_F(UIRoutingTest, SliderTakesTheValueUnderTheFinger) {
  float reported = -1;
  slider->onValueChanged.AddListener([&](float value) { reported = value; });
  // The slider runs from x = -200 to 200, so -100 is 100 / 400 = 0.25 of the way.
  source.Press(1, Screen({-100, 250}));  // a quarter of the way along
  Step();
  EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
  EXPECT_NEAR(reported, 0.25f, 1e-4f);
  // This point lies over the touch field, but the slider that took the press keeps following the
  // finger and holds its value at 1.
  source.next.fingers[0].position = Screen({300, 250});  // past the end
  Step();
  EXPECT_EQ(slider->Value(), 1.0f);
}

}  // namespace
