/*
 * Checks the text scripts that play the game unattended, and the text encoding of recorded input.
 * A script is parsed into timed actions, a ScriptPlayer feeds them to a runtime's Input service as
 * a source, and stepping the runtime carries them to the buttons on the canvas. The parsing tests
 * look only at the action list and the error text, while the two playing tests build a small scene
 * and count clicks or held frames. The last test sends an InputState through the encoder and back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "autoplay/InputRecording.h"
#include "autoplay/InputScript.h"
#include "autoplay/ScriptPlayer.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using autoplay::ParseInputScript;
using Kind = autoplay::ScriptAction::Kind;

TEST(InputScript, ParsesTimesAndActions) {
  // A '+' time adds to the running clock, and a wait moves the clock without adding an action:
  // 1.5, then 1.5 + 0.5 = 2, then 2 + 2 + 1 = 5 for the release. An 'at' sets the clock outright,
  // so the two +0 lines share the drag's 10 and the key comes up at 11. Ten lines less the comment
  // and the wait leave eight actions.
  const auto script = ParseInputScript(
      "# open the game\n"
      "at 1.5 tap Canvas/start\n"
      "+0.5 press Canvas/hand   # hold it\n"
      "wait 2\n"
      "+1 release Canvas/hand\n"
      "at 10 drag 120 -30 0.5\n"
      "+0 stick 0 1 2\n"
      "+0 key down w\n"
      "+1 key up w\n"
      "at 20 quit\n");
  ASSERT_TRUE(script.Ok()) << script.error;
  ASSERT_EQ(script.actions.size(), 8u);
  EXPECT_EQ(script.actions[0].kind, Kind::Tap);
  EXPECT_EQ(script.actions[0].path, "Canvas/start");
  EXPECT_DOUBLE_EQ(script.actions[1].time, 2.0);
  EXPECT_DOUBLE_EQ(script.actions[2].time, 5.0);
  EXPECT_EQ(script.actions[3].amount, engine::Vec2(120, -30));
  EXPECT_EQ(script.actions[5].key, engine::KeyCode::W);
  EXPECT_DOUBLE_EQ(script.actions[6].time, 11.0);
  EXPECT_EQ(script.actions[7].kind, Kind::Quit);
}

TEST(InputScript, BadLinesAreNamedByNumber) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::vector<Case> cases{
      {"at 1 tap a\nat x tap b\n", "line 2: at needs a time in seconds"},
      {"\n\ntap a\n", "line 3: a line starts with 'at SECONDS', '+SECONDS' or 'wait SECONDS', not 'tap'"},
      {"at 1 jump\n", "line 1: unknown action 'jump'"},
      {"at 1 key down f13\n", "line 1: unknown key 'f13'"},
      {"at 2 tap a\nat 1 tap b\n", "line 2: the time goes back before the previous line's"},
      {"at 1 drag 3 4\n", "line 1: drag needs X Y SECONDS"},
      {"at 1 tap a b\n", "line 1: unexpected 'b' at the end of the line"},
  };
  for (const auto& c : cases) {
    const auto script = ParseInputScript(c.text);
    EXPECT_EQ(script.error, c.error) << c.text;
    EXPECT_TRUE(script.actions.empty());
  }
}

TEST(InputScript, ATapInAScriptClicksTheButtonAtThatPath) {
  engine::Runtime runtime;
  int clicks = 0;
  runtime.Scenes().Register("Menu", [&](engine::Scene& scene) {
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    auto& start = scene.CreateObject("start", &canvas);
    start.AddComponent<engine::RectTransform>().Size({300, 100}).At({200, -100});
    start.AddComponent<engine::Image>();
    start.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
  });
  runtime.LoadSceneNow("Menu");
  auto script = ParseInputScript("at 0.5 tap Canvas/start\nat 1 tap Canvas/start\nat 1.5 quit\n");
  ASSERT_TRUE(script.Ok());
  autoplay::ScriptPlayer player(runtime, script.actions);
  auto& input = runtime.Service<engine::Input>();
  input.AddSource(&player);
  int frames = 0;
  // The cap of 200 frames ends the loop if the quit never arrives; the script needs fewer than
  // half of them.
  while (!input.QuitRequested() && frames < 200) {
    runtime.Step(1.0f / 60.0f);
    ++frames;
  }
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(player.Finished());
  // The script's clock reads 0 on the first frame, so 1.5 s falls 1.5 * 60 = 90 frames later, on
  // the 91st.
  EXPECT_EQ(frames, 91);  // 1.5 s after the first frame the script saw
}

TEST(InputScript, HeldFingersAndKeysLastBehindADeviceThatReportsOnlyItsOwn) {
  engine::Runtime runtime;
  engine::Button* hand = nullptr;
  runtime.Scenes().Register("Hold", [&](engine::Scene& scene) {
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    auto& button = scene.CreateObject("hand", &canvas);
    button.AddComponent<engine::RectTransform>().Size({200, 200});
    button.AddComponent<engine::Image>();
    hand = &button.AddComponent<engine::Button>();
  });
  runtime.LoadSceneNow("Hold");
  // Like a window's input: every frame it writes its own (empty) fingers and keys.
  struct Device : engine::InputSource {
    void Poll(engine::InputState& next) override {
      next.fingers.clear();
      next.keys.clear();
    }
  } device;
  auto script = ParseInputScript("at 0.1 press Canvas/hand\n+0 key down w\nat 0.6 release Canvas/hand\n+0 key up w\n");
  ASSERT_TRUE(script.Ok());
  autoplay::ScriptPlayer player(runtime, script.actions);
  auto& input = runtime.Service<engine::Input>();
  input.AddSource(&player);
  // The device empties fingers and keys whenever it is polled, so the press and the key last only
  // if that does not wipe out what the script is holding.
  input.AddDeviceSource(&device);
  int heldFrames = 0;
  int keyFrames = 0;
  for (int frame = 0; frame < 60; ++frame) {
    runtime.Step(1.0f / 60.0f);
    heldFrames += hand->IsPressed();
    keyFrames += input.GetKey(engine::KeyCode::W);
  }
  // Held from 0.1 s to 0.6 s, which is 0.5 * 60 = 30 frames; one frame either way allows for
  // rounding in the summed frame times.
  EXPECT_NEAR(heldFrames, 30, 1);
  EXPECT_NEAR(keyFrames, 30, 1);
  EXPECT_FALSE(hand->IsPressed());
  // Input was given the addresses of two locals that go away before the runtime does, so both are
  // taken out first.
  input.RemoveSource(&device);
  input.RemoveSource(&player);
}

TEST(InputRecordingFormat, EveryFieldOfAFrameSurvivesTheRoundTrip) {
  engine::InputState state;
  // The fractions used here are exact in binary, so the decoded state can be compared for plain
  // equality.
  state.fingers = {{3, {10.5f, 20.25f}}, {1000, {640, 360}}};
  state.mousePosition = {5, 6};
  state.mouseDelta = {-1.5f, 2};
  state.mousePresent = true;
  state.mouseButtons = {0, 2};
  state.keys = {engine::KeyCode::W, engine::KeyCode::Space};
  state.leftStick = {0.25f, -1};
  state.rightStick = {1, 0};
  state.screenWidth = 1920;
  state.screenHeight = 1080;
  state.safeInsets = {132, 0, 4, 63};
  state.quitRequested = true;
  const auto decoded = autoplay::DecodeInputState(autoplay::EncodeInputState(state));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, state);
  nlohmann::json older = nlohmann::json::parse(autoplay::EncodeInputState(state));
  older.erase("si");
  const auto withoutInsets = autoplay::DecodeInputState(older.dump());
  ASSERT_TRUE(withoutInsets) << "a recording from before the insets were kept";
  EXPECT_EQ(withoutInsets->safeInsets, engine::ScreenInsets{});
  // Only the insets may be absent: a frame with nothing but its finger list is refused, as is text
  // that is not JSON.
  EXPECT_FALSE(autoplay::DecodeInputState("{\"f\":[]}"));
  EXPECT_FALSE(autoplay::DecodeInputState("not json"));
}

}  // namespace
