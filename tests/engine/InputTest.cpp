/*
 * Feeds scripted device state into the runtime's Input and checks what game code sees frame by
 * frame: touch phases, key and button edges, and axes. The tests edit the script's next state and
 * then call Step, which polls it. That state lasts until it is changed, so a second Step with no
 * edits means the same keys are still held.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/ScriptedInput.h"

namespace {

using engine::KeyCode;
using engine::TouchPhase;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.Scenes().Register("Empty", [](engine::Scene&) {});
    runtime.LoadSceneNow("Empty");
    input().AddSource(&source);
  }
  engine::Input& input() { return runtime.Service<engine::Input>(); }
  void Step() { runtime.Step(1.0f / 60.0f); }

  engine::Runtime runtime;
  testsupport::ScriptedInput source;
};

TEST_F(InputTest, TouchPhasesFollowFingersAndAnEndedTouchKeepsItsPlaceForOneFrame) {
  source.Press(7, {100, 100});
  Step();
  ASSERT_EQ(input().TouchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
  source.Press(3, {500, 200});
  // Finger 7 goes from (100, 100) to (110, 95), hence the delta of (10, -5) below.
  source.next.fingers[0].position = {110, 95};
  Step();
  ASSERT_EQ(input().TouchCount(), 2);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input().GetTouch(0).deltaPosition, engine::Vec2(10, -5));
  EXPECT_EQ(input().GetTouch(1).fingerId, 3);
  EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Began);
  source.Release(7);
  Step();
  // The lifted finger still counts for this frame and keeps index 0, so finger 3 stays at index 1.
  ASSERT_EQ(input().TouchCount(), 2);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Stationary);
  Step();
  ASSERT_EQ(input().TouchCount(), 1);
  // Finger 3 drops from index 1 to 0 here, so code following a finger across frames must go by
  // fingerId and not by index.
  EXPECT_EQ(input().GetTouch(0).fingerId, 3);
}

TEST_F(InputTest, KeysAndButtonsReportTheFrameTheyChange) {
  source.next.keys = {KeyCode::Space, KeyCode::W};
  source.next.mouseButtons = {0};
  Step();
  EXPECT_TRUE(input().GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input().GetButtonDown("Jump"));
  EXPECT_TRUE(input().GetMouseButtonDown(0));
  EXPECT_EQ(input().GetAxis("Vertical"), 1.0f);
  Step();
  // Down is true only in the frame of the change, while GetKey stays true as long as the key is
  // held.
  EXPECT_FALSE(input().GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input().GetKey(KeyCode::Space));
  EXPECT_FALSE(input().GetButtonDown("Jump"));
  source.next.keys.clear();
  source.next.mouseButtons.clear();
  Step();
  EXPECT_TRUE(input().GetKeyUp(KeyCode::Space));
  EXPECT_TRUE(input().GetMouseButtonUp(0));
  EXPECT_EQ(input().GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, AxesCombineKeysAndSticks) {
  struct Case {
    std::set<KeyCode> keys;
    engine::Vec2 stick;
    float horizontal;
    float vertical;
  };
  // Opposite keys cancel out. A held key overrides the stick on its own axis only: Up with a stick
  // at -0.5 gives 1, not 0.5, while the horizontal axis still reads the stick's 0.2.
  const std::vector<Case> cases{
      {{KeyCode::A}, {0, 0}, -1, 0},
      {{KeyCode::LeftArrow, KeyCode::D}, {0, 0}, 0, 0},
      {{}, {0.5f, -0.25f}, 0.5f, -0.25f},
      {{KeyCode::UpArrow}, {0.2f, -0.5f}, 0.2f, 1},
  };
  for (const Case& c : cases) {
    source.next.keys = c.keys;
    source.next.leftStick = c.stick;
    Step();
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), c.vertical);
  }
}

TEST_F(InputTest, DeviceSourcesArePolledBeforeScriptsWhateverTheOrderTheyCameIn) {
  // The device reports its own finger state each frame; a script added earlier still has the last word.
  struct Device : engine::InputSource {
    // Wipes the fingers, so if it were polled after the script the press would be lost and the
    // touch count would be 0.
    void Poll(engine::InputState& next) override { next.fingers.clear(); }
  } device;
  source.Press(1, {10, 10});
  input().AddDeviceSource(&device);
  Step();
  EXPECT_EQ(input().TouchCount(), 1);
  // Input holds a pointer to this local, which ends before the runtime does.
  input().RemoveSource(&device);
}

}  // namespace
