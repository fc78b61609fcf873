/*
 * Drives the bot's fingers through a running scene and judges them by what the widgets report. A
 * test sets the source's act and steps frames; in each frame Poll lets act move the fingers and
 * then writes them into the input that the button, stick and look field answer to. The fixture
 * counts clicks, presses and releases through the button's events. The source joins the input once
 * the scene is loaded and leaves it in TearDown.
 */
#include <gtest/gtest.h>

#include <functional>

#include "autoplay/BotFingers.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchField.h"
#include "tests/support/ScriptedInput.h"

namespace {

using autoplay::BotFingers;
using engine::SceneObject;
using engine::Vec2;
constexpr float kFrame = 1.0f / 60.0f;

// The bot's fingers as an input source, told each frame what to do.
class FingerSource : public engine::InputSource {
 public:
  // May be empty: the fingers are then still applied as they stand, which is how a held button
  // stays down between actions.
  std::function<void(BotFingers&)> act;
  BotFingers fingers;
  void Poll(engine::InputState& next) override {
    // Acting comes before Apply, so what a test asks for is already in this frame's input.
    if (act) act(fingers);
    fingers.Apply(next);
  }
};

// A pad of controls like the game's overlay: the look field under everything, a stick, a button, and a cover
// that can be laid over the button.
class BotFingersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.Scenes().Register("Pad", [this](engine::Scene& scene) {
      SceneObject& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      canvas.AddComponent<engine::RectTransform>().Stretch();
      // Widgets made later lie over earlier ones, so the order here matters: the look field fills
      // the canvas first and the cover comes last.
      SceneObject& look = Widget(scene, canvas, "look");
      look.GetComponent<engine::RectTransform>()->Stretch();
      field = &look.AddComponent<engine::TouchField>();
      SceneObject& area = Widget(scene, canvas, "stick", {300, 300}, {-450, -200});
      SceneObject& pad = Widget(scene, area, "pad", {200, 200}, {0, 0});
      // The Joystick sits on the area, not on the pad drawn over its middle, so the pad's image is
      // taken out of touch hits.
      pad.GetComponent<engine::Image>()->raycastTarget = false;
      stick = &area.AddComponent<engine::Joystick>();
      stick->background = &pad;
      button = &Widget(scene, canvas, "button", {200, 100}, {300, 0});
      auto& b = button->AddComponent<engine::Button>();
      b.onClick.AddListener([this] { ++clicks; });
      b.onPress.AddListener([this] { ++presses; });
      b.onRelease.AddListener([this] { ++releases; });
      // Centred on the button and 400 by 400 against its 200 by 100, the cover hides it completely
      // once active.
      cover = &Widget(scene, canvas, "cover", {400, 400}, {300, 0});
      cover->SetActive(false);
    });
    runtime.LoadSceneNow("Pad");
    scene = runtime.ActiveScene();
    runtime.Service<engine::Input>().AddSource(&source);
  }
  void TearDown() override {
    // The source is declared after the runtime and so is destroyed before it; the input must not
    // keep its address that long.
    runtime.Service<engine::Input>().RemoveSource(&source);
    // Tests after this one expect a clock that starts at 0, as in a fresh run.
    engine::Time::Reset();
  }

  static SceneObject& Widget(engine::Scene& scene, SceneObject& parent, const char* name, Vec2 size = {100, 100},
                             Vec2 at = {0, 0}) {
    SceneObject& object = scene.CreateObject(name, &parent);
    object.AddComponent<engine::RectTransform>().Size(size).At(at);
    object.AddComponent<engine::Image>();
    return object;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime.Step(kFrame);
  }
  // Does this once, in the next frame's input.
  void Once(std::function<void(BotFingers&)> action) {
    source.act = [this, action](BotFingers& fingers) {
      action(fingers);
      // This destroys the lambda that is running, captures included, so it has to stay the last
      // statement.
      source.act = nullptr;
    };
    Step();
  }
  const engine::Input& Input() { return runtime.Service<engine::Input>(); }

  engine::Runtime runtime;
  FingerSource source;
  engine::Scene* scene = nullptr;
  engine::TouchField* field = nullptr;
  engine::Joystick* stick = nullptr;
  SceneObject* button = nullptr;
  SceneObject* cover = nullptr;
  int clicks = 0;
  int presses = 0;
  int releases = 0;
};

TEST_F(BotFingersTest, ATapIsOneFrameDownAndOnlyLandsWhereTheWidgetIsOnTop) {
  struct Case {
    bool covered;
    bool shown;
    bool tapped;
  };
  // In turn: a free button, one under the cover, and one that is switched off. Only the first may
  // take the tap.
  for (const Case c : {Case{false, true, true}, Case{true, true, false}, Case{false, false, false}}) {
    cover->SetActive(c.covered);
    button->SetActive(c.shown);
    clicks = 0;
    bool tapped = false;
    Once([&](BotFingers& f) { tapped = f.Tap(*scene, *button); });
    EXPECT_EQ(tapped, c.tapped) << "covered " << c.covered << ", shown " << c.shown;
    // Once has stepped a single frame, so the finger still counts as a touch here; the next two
    // frames lift it and deliver the click.
    EXPECT_EQ(Input().TouchCount(), c.tapped ? 1 : 0);
    Step(2);
    EXPECT_EQ(clicks, c.tapped ? 1 : 0) << "covered " << c.covered << ", shown " << c.shown;
    EXPECT_EQ(Input().TouchCount(), 0) << "the finger is up again";
  }
}

TEST_F(BotFingersTest, AHeldButtonIsPressedUntilReleasedAndOtherFingersAreLeftAlone) {
  // Someone else's finger, from a source ahead of the bot's.
  testsupport::ScriptedInput other;
  other.Press(7, {20, 700});
  engine::Input& input = runtime.Service<engine::Input>();
  // Taking the bot's source out and adding it again puts it behind the other one, so its fingers
  // meet a touch that is already there.
  input.RemoveSource(&source);
  input.AddSource(&other);
  input.AddSource(&source);
  // A touch that ended in this frame is still listed, so lifted fingers are filtered out by phase.
  auto ids = [&] {
    std::vector<int> down;
    for (const engine::Touch& touch : Input().Touches()) {
      if (touch.phase != engine::TouchPhase::Ended) down.push_back(touch.fingerId);
    }
    return down;
  };
  Once([&](BotFingers& f) { EXPECT_TRUE(f.Hold(*scene, *button)); });
  Step(30);
  // The press event fires once for the whole hold, not once for each of the 31 frames.
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 0);
  EXPECT_EQ(ids().size(), 2u);
  Once([](BotFingers& f) { f.Release(); });
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(clicks, 1) << "let go where it was pressed";
  EXPECT_EQ(ids(), std::vector<int>{7}) << "a finger of someone else's stays where it is";
  // The other source is local to this test and has to leave the input before it goes out of scope.
  input.RemoveSource(&other);
}

TEST_F(BotFingersTest, TheStickLandsOnItsPadAndThenLeansTheWayAsked) {
  // The length is exactly 1 (0.36 + 0.64), so the stick can show this way without shortening it.
  const Vec2 way{0.6f, 0.8f};
  source.act = [&](BotFingers& f) { f.Stick(*scene, *stick, way); };
  Step();
  EXPECT_TRUE(stick->Held());
  EXPECT_NEAR(glm::length(stick->Direction()), 0, 1e-4f) << "a thumb lands on the middle first";
  Step();
  EXPECT_NEAR(stick->Horizontal(), way.x, 0.02f);
  EXPECT_NEAR(stick->Vertical(), way.y, 0.02f);
  // A zero way lifts the thumb instead of resting it on the middle, so the stick is no longer
  // held.
  source.act = [&](BotFingers& f) { f.Stick(*scene, *stick, Vec2(0)); };
  Step();
  EXPECT_FALSE(stick->Held());
  EXPECT_EQ(stick->Direction(), Vec2(0));
}

TEST_F(BotFingersTest, TheLookFingerRestsAFrameThenDragsAndIsPutBackBeforeItWandersOff) {
  const Vec2 drag{40, -10};
  int turning = 0;
  int frames = 0;
  // Look returns true only for frames in which the drag turns the view, and turning counts those.
  source.act = [&](BotFingers& f) {
    if (f.Look(*scene, *field, drag)) ++turning;
  };
  Step();
  EXPECT_EQ(turning, 0) << "the first frame only puts the finger down";
  EXPECT_EQ(field->TouchDist(), Vec2(0));
  for (int i = 0; i < 5; ++i) {
    Step();
    EXPECT_EQ(field->TouchDist(), drag);
  }
  // Far enough that it must be picked up and put back: the field never sees the jump.
  const int far = static_cast<int>(BotFingers::kLookWander / glm::length(drag)) + 2;
  // One drag is about 41.2 pixels long. The division rounds down and 2 is added, so these frames
  // alone would carry the finger past kLookWander, whatever its value, and force a put-back on the
  // way.
  for (frames = 0; frames < far; ++frames) {
    Step();
    EXPECT_TRUE(field->TouchDist() == drag || field->TouchDist() == Vec2(0)) << "frame " << frames;
  }
  // After the first frame 5 + far frames were stepped. Together the two bounds say that at least
  // one and at most four of them were spent on putting the finger back.
  EXPECT_LT(turning, 5 + far) << "some frames turned nothing while the finger was put back";
  EXPECT_GT(turning, far);
}

}  // namespace
