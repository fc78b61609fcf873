/*
 * Plays the scripted events of the story nights and checks what each one does to the scene and to
 * the stored progress. A StoryNight sets up one night. The tests then finish tasks or move the
 * camera to a place, and the director answers by setting its next event phase. That phase decides
 * which objects appear, whether another task is handed out and which threats are switched on, so
 * the steps within a test depend on their order. Nights are counted from 0, which makes index 1
 * the second night.
 */
#include <gtest/gtest.h>

#include "content/school/SchoolMap.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "game/GameLayers.h"
#include "game/progress/CrossScenesInformation.h"
#include "tests/support/NightScene.h"

namespace {

using Store = game::CrossScenesInformation;
using Event = game::LevelManager::Event;
using engine::Vec3;
using testsupport::NightScene;

// The places the story uses, as the school's map puts them.
const content::SchoolMap& Map() { return content::SchoolMap::Standard(); }

// A story night on the small scene, with the checkpoints given, its hanged figure and traps left to the story.
struct StoryNight {
  explicit StoryNight(int nightIndex, bool met = false) : night(Options(nightIndex, met)), d(*night.director) {}

  // Static, so it can be called while the first member is still being constructed. A true "met"
  // asks for the checkpoints, which makes the night resume in the middle of its story.
  static testsupport::NightOptions Options(int nightIndex, bool met) {
    return {.nightIndex = nightIndex, .checkpoints = met};
  }
  // The eyes at a point, for one frame.
  void StandAt(Vec3 point) {
    // It is the camera that is moved and not the player object. The step after it lets the
    // director see the new place.
    night.camera->Object().SetPosition(point);
    night.Step();
  }
  // Finishes the newest task. The list must not be empty, which rules this out at the start of a
  // resumed first or third night.
  void FinishLast() { night.Finish(*d.todaysTask.back()); }
  // The path is relative to the director's special objects and must exist.
  engine::SceneObject& Special(const char* path) const { return *d.specialObjects->Find(path); }
  std::string Counter() const { return night.hud.taskNumber->text; }

  NightScene night;
  // Has to stay below the night: members are initialised in the order of declaration, and this one
  // refers to the night's director.
  game::LevelManager& d;
};

class StoryEventsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetMuted(true); }
  void TearDown() override { engine::Log::SetMuted(false); }
};

TEST_F(StoryEventsTest, TheFirstNightsWindowEpisodeLeadsToTheStrangeGuyRunningAndSavesTheCheckpoint) {
  StoryNight s(0);
  s.FinishLast();
  ASSERT_EQ(s.d.taskNumber, 1);
  s.FinishLast();
  ASSERT_EQ(s.d.taskNumber, 2);
  EXPECT_EQ(s.d.eventPhase, Event::d1_putCracked);
  // Finished tasks stay in the list, so 2 means the two already done and nothing new.
  EXPECT_EQ(s.d.todaysTask.size(), 2u) << "no new task";
  EXPECT_TRUE(s.night.window->GetComponent<engine::Outline>()->Enabled());
  EXPECT_EQ(s.night.window->Layer(), game::GameLayers::kDefault) << "highlighted, not yet workable";
  EXPECT_TRUE(s.Special("crack").ActiveSelf());
  EXPECT_TRUE(s.d.isNextEventPosActive);

  // Within 3 of the window: the message and the glass on the map.
  s.StandAt(s.night.window->Position() + Vec3(0, 0, -2.5f));
  // 2.5 is near enough for this step but outside the distance of 2 at which the next one would
  // follow in the same frame.
  EXPECT_EQ(s.d.eventPhase, Event::d1_confirmCracked);
  EXPECT_TRUE(s.night.hud.ui->middleText->Object().ActiveSelf());
  EXPECT_EQ(s.night.hud.ui->middleText->text, "窓が割れてしまっている。\n替えのガラスを持ってこよう。");
  EXPECT_TRUE(s.Special("newWindow").ActiveSelf());
  s.night.Run(3.1f);
  EXPECT_FALSE(s.night.hud.ui->middleText->Object().ActiveSelf()) << "shown for 3 s";

  // Past the story point on the way to the glass: the crash at the window.
  s.StandAt(Map().storyPointLeft.position + Vec3(0, 0.5f, 0));
  // The window changes its look by swapping objects: the crack goes and the cover of the broken
  // window comes on.
  EXPECT_EQ(s.d.eventPhase, Event::d1_leftFromCracked);
  EXPECT_FALSE(s.Special("crack").ActiveSelf());
  EXPECT_TRUE(s.Special("crackedWindow/windowCover").ActiveSelf());
  EXPECT_FALSE(s.d.isNextEventPosActive);

  // The glass does not count, but brings the window back with the strange guy waiting by it.
  s.night.Finish(s.Special("newWindow"));
  EXPECT_EQ(s.d.taskNumber, 2);
  EXPECT_EQ(s.d.eventPhase, Event::d1_backToCracked);
  // Now the window can be worked on. Before, it was outlined but still on the default layer.
  EXPECT_EQ(s.night.window->Layer(), game::GameLayers::kTask);
  EXPECT_TRUE(s.d.strangeGuy->ActiveSelf());
  EXPECT_EQ(s.d.strangeGuy->Position(), Map().strangeGuyWait.position);
  EXPECT_TRUE(engine::Log::Contains("敵を設置したよ"));

  // Near him he turns, and two seconds later runs.
  s.StandAt({9.3f, 0.5f, 19});
  EXPECT_EQ(s.d.eventPhase, Event::d1_meetStrangeGuy);
  EXPECT_FALSE(s.d.isNextEventPosActive);
  // The checkpoint is set at the meeting, before the window is repaired. A night resumed from it
  // begins at d1_backToCracked.
  EXPECT_TRUE(Store::metStrangeGuy);
  s.night.Run(2.1f);
  EXPECT_NEAR(s.d.strangeGuy->LocalEulerAngles().y, 90, 1e-3f);

  // The window is the third task.
  s.night.Finish(*s.night.window->Parent());
  // Finish is given the window's parent, while the layer and the outline above are read from the
  // window itself. This one counts, unlike the glass.
  EXPECT_EQ(s.d.taskNumber, 3);
  EXPECT_EQ(s.d.todaysTask.size(), 3u) << "and the next generic task follows";
}

TEST_F(StoryEventsTest, BothWindowStepsFireInOneFrameWhenThePlayerIsAlreadyWithinTwoOfTheWindow) {
  StoryNight s(0);
  s.FinishLast();
  s.FinishLast();
  ASSERT_EQ(s.d.eventPhase, Event::d1_putCracked);
  // A distance of 1 satisfies both steps. The first sets the phase that the second waits for, so
  // one frame moves the story on by two phases.
  s.StandAt(s.night.window->Position() + Vec3(0, 0, -1.0f));
  EXPECT_EQ(s.d.eventPhase, Event::d1_leftFromCracked) << "the distance is measured once, before either step";
}

// Each night has its own block, so one scene is torn down before the next is built.
TEST_F(StoryEventsTest, ResumedNightsStartAtTheirCheckpointWithTheCounterAtTwo) {
  {
    StoryNight s(0, true);
    EXPECT_EQ(s.d.eventPhase, Event::d1_backToCracked);
    // Two of five: the tasks before the checkpoint count as done although none was played here.
    EXPECT_EQ(s.Counter(), "2/5");
    EXPECT_TRUE(s.d.todaysTask.empty()) << "no generic task";
    EXPECT_EQ(s.night.window->Layer(), game::GameLayers::kTask);
    EXPECT_EQ(s.d.strangeGuy->Position(), Map().strangeGuyWait.position);
  }
  {
    StoryNight s(1, true);
    // This phase hands out a task of its own. The other two resumed nights wait for a special
    // object that is not in the list.
    EXPECT_EQ(s.d.eventPhase, Event::d2_put3rdTask);
    EXPECT_EQ(s.Counter(), "2/5");
    EXPECT_EQ(s.d.todaysTask.size(), 1u) << "exactly one task, placed by the event";
  }
  {
    StoryNight s(2, true);
    EXPECT_EQ(s.d.eventPhase, Event::d3_hudaTask);
    EXPECT_EQ(s.Counter(), "2/5");
    EXPECT_TRUE(s.d.todaysTask.empty());
    EXPECT_TRUE(s.Special("huda").ActiveSelf());
    EXPECT_FALSE(s.night.figure->hangedEnabled) << "off until the curse comes again";
  }
}

TEST_F(StoryEventsTest, TheSecondNightLaysOutItsFirstTasksShowsTwoCutScenesAndSpringsTheFirstTrap) {
  StoryNight s(1);
  EXPECT_EQ(s.d.eventPhase, Event::d2_start);
  ASSERT_EQ(s.d.todaysTask.size(), 1u);
  EXPECT_EQ(s.d.todaysTask[0]->Position(), Map().lockerPlace.position);

  s.FinishLast();
  EXPECT_EQ(s.d.eventPhase, Event::d2_put2ndTask);
  ASSERT_EQ(s.d.todaysTask.size(), 2u);
  EXPECT_EQ(s.d.todaysTask[1]->Position(), Map().trashPlace.position);
  // The cut-scene: the player's body seen from the enemy's camera in dark red, the overlay and the strange guy gone.
  s.night.Step();
  // A reference to the live setting, so the later check sees the restored colour without fetching
  // it again.
  auto& ambient = s.night.runtime.ActiveScene()->System<engine::RenderSettings>().ambientLight;
  EXPECT_TRUE(s.Special("enemyCamera1").ActiveSelf());
  EXPECT_TRUE(s.night.player->Find("player3rdView")->ActiveSelf());
  EXPECT_FALSE(s.night.camera->Object().ActiveSelf());
  EXPECT_EQ(ambient, (engine::Color{26 / 255.0f, 0, 0, 1}));
  EXPECT_FALSE(s.d.strangeGuy->ActiveSelf());
  EXPECT_FALSE(s.night.hud.joystick->ActiveSelf());
  // Runs past the end of the cut-scene, after which everything it changed must be back: camera,
  // body, light, strange guy and controls.
  s.night.Run(4.1f);
  EXPECT_FALSE(s.Special("enemyCamera1").ActiveSelf());
  EXPECT_FALSE(s.night.player->Find("player3rdView")->ActiveSelf());
  EXPECT_TRUE(s.night.camera->Object().ActiveSelf());
  EXPECT_EQ(ambient, engine::Color::Black());
  EXPECT_TRUE(s.d.strangeGuy->ActiveSelf());
  EXPECT_TRUE(s.night.hud.joystick->ActiveSelf());

  s.FinishLast();
  EXPECT_EQ(s.d.eventPhase, Event::d2_put3rdTask);
  // Lets the second cut-scene run out before the next task is finished.
  s.night.Run(4.2f);
  s.FinishLast();
  EXPECT_EQ(s.d.eventPhase, Event::d2_firstTrap);
  EXPECT_TRUE(s.night.trapper->isTrapping) << "one trap at once";
  EXPECT_FALSE(s.night.trapper->trapEnabled) << "but no periodic traps on this night";
  EXPECT_TRUE(Store::metTrapper);
  EXPECT_EQ(s.d.todaysTask.size(), 4u);
}

TEST_F(StoryEventsTest, TheThirdNightsCharmSetsOffTheCurseAndSwitchesTheHangedFigureOn) {
  StoryNight s(2);
  s.FinishLast();
  s.FinishLast();
  EXPECT_EQ(s.d.eventPhase, Event::d3_hudaTask);
  EXPECT_TRUE(s.Special("huda").ActiveSelf());
  // The charm is not in the list. It still counts as the third task, and finishing it brings the
  // list to 3 with the next ordinary one.
  EXPECT_EQ(s.d.todaysTask.size(), 2u);
  EXPECT_FALSE(s.night.figure->hangedEnabled);
  const auto& curse = *s.night.runtime.ActiveScene()->Find("sounds/hudaSE")->GetComponent<engine::AudioSource>();
  // Noted before the charm is finished, so a different id afterwards proves that the sound was
  // started by it.
  const auto played = curse.PlayId();
  s.night.Finish(s.Special("huda"));
  EXPECT_EQ(s.d.taskNumber, 3);
  EXPECT_EQ(s.d.eventPhase, Event::d3_UnleathCurse);
  EXPECT_TRUE(s.night.figure->hangedEnabled);
  EXPECT_TRUE(Store::metHanged);
  EXPECT_NE(curse.PlayId(), played) << "the curse is heard";
  EXPECT_EQ(s.d.todaysTask.size(), 3u);
}

TEST_F(StoryEventsTest, AnEventWithoutAnActionOnlyLogsAndIsSet) {
  StoryNight s(3);
  engine::Log::ClearRecent();
  // The phase changes even when nothing is attached to the event; the log line is the one other
  // effect checked.
  s.d.SetEvent(Event::start);
  EXPECT_TRUE(engine::Log::Contains("存在しないイベントを呼び出しました"));
  EXPECT_EQ(s.d.eventPhase, Event::start);
}

TEST_F(StoryEventsTest, EachNightLinesUpItsThreats) {
  // The threats add up from night to night: none on the first, then the strange guy, the periodic
  // traps, the hanged figure and the flood.
  const struct {
    int night;
    bool strangeGuy, trap, hanged, flood, onSpot;
  } cases[] = {
      {0, false, false, false, false, false}, {1, true, false, false, false, false},
      {2, true, true, false, false, true},    {3, true, true, true, false, true},
      {4, true, true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.night);
    StoryNight s(c.night);
    EXPECT_EQ(s.d.strangeGuy->ActiveSelf(), c.strangeGuy);
    EXPECT_EQ(s.night.trapper->trapEnabled, c.trap);
    EXPECT_EQ(s.night.figure->hangedEnabled, c.hanged);
    EXPECT_EQ(s.Special("bloodFlood").ActiveSelf(), c.flood);
    // False means that the place is not checked, not that he must stand elsewhere.
    if (c.onSpot) {
      const Vec3 p = s.d.strangeGuy->Position();
      bool found = false;
      // Compared exactly, so he must stand on one of the map's spots and not merely near it.
      for (const content::Anchor& spot : Map().strangeGuySpots) found = found || p == spot.position;
      EXPECT_TRUE(found) << p.x << "," << p.y << "," << p.z;
    }
  }
}

TEST_F(StoryEventsTest, TheChallengeSendsThreeStrangeGuysFromTheSpotsAndLeavesTheOtherThreatsAlone) {
  // The last night is chosen on purpose: in the story it has all the other threats switched on, so
  // finding them off is the work of the challenge.
  NightScene night({.nightIndex = 4, .challenge = true});
  const game::LevelManager& d = *night.director;
  // The loop runs over pointers to the director's handles, hence the double dereference.
  for (const auto* guy : {&d.strangeGuy, &d.strangeGuy2, &d.strangeGuy3}) {
    ASSERT_TRUE((*guy)->ActiveSelf());
    bool found = false;
    for (const content::Anchor& spot : Map().strangeGuySpots) found = found || (*guy)->Position() == spot.position;
    EXPECT_TRUE(found);
  }
  EXPECT_FALSE(night.trapper->trapEnabled);
  EXPECT_FALSE(night.figure->hangedEnabled);
  EXPECT_FALSE(d.specialObjects->Find("bloodFlood")->ActiveSelf());
}

}  // namespace
