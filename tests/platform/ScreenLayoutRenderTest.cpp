/*
 * Walks the game's screens in one long test, once per screen shape, and fails on any layout fault.
 * Open loads a scene and runs it on, the test then brings up one state of the UI, and ExpectTidy
 * draws that state and has ScreenLayout measure the active scene. The states within one scene
 * share the same running objects, so a page has to be put away before the next one is measured.
 * Settings in Store outlive a scene as well and are set back by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/hud/GameUI.h"
#include "game/hud/MirroredHud.h"
#include "game/night/LevelManager.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/screens/BrightnessCheck.h"
#include "game/screens/ComfortOptions.h"
#include "game/screens/NightPause.h"
#include "game/screens/Option.h"
#include "game/screens/Title.h"
#include "game/tasks/Map.h"
#include "platform/FontLibrary.h"
#include "platform/Screenshot.h"
#include "tests/platform/RenderTest.h"
#include "tests/platform/ScreenLayout.h"

namespace platformtest {
namespace {

using Store = game::CrossScenesInformation;

struct Shape {
  const char* name;
  // In pixels, and also the size the layout is measured against. The widest shape keeps the full
  // 1280 columns and gives up rows: 1280 * 9 / 21 is 548.6, hence 549.
  int width, height;
};
// All inside the private display: 4:3 as a tablet, 16:9, and 21:9 as the widest phones.
constexpr Shape kShapes[] = {{"4:3", 960, 720}, {"16:9", 1280, 720}, {"21:9", 1280, 549}};

// The window out of focus.
class AwaySource : public engine::InputSource {
 public:
  // Writes only the focus flag; whatever else the state already holds stays as it is.
  void Poll(engine::InputState& next) override { next.focused = false; }
};

// Open has to come before Find and ExpectTidy, which both work on the runtime and shape it leaves
// behind.
class ScreenLayoutRenderTest : public RenderTest {
 protected:
  // Loads a scene laid out for the shape and runs it on in coarse frames.
  engine::Scene& Open(const std::string& name, const Shape& shape, float seconds,
                      const std::function<void()>& prepare = {}) {
    runtime_ = &StartGameScene(name, prepare);
    // Set before the steps below, so all of them run at the new shape.
    SetScreenSize(shape.width, shape.height);
    shape_ = shape;
    // A quarter is exact in a float, so the step count is too: 3 seconds take 12 steps, 27 seconds
    // take 108.
    for (float t = 0; t < seconds; t += 0.25f) runtime_->Step(0.25f);
    // Asked for after the steps, so a scene that took over while they ran is the one returned.
    return *runtime_->ActiveScene();
  }
  template <class T>
  T& Find() {
    T* found = runtime_->ActiveScene()->FindComponent<T>(true);
    EXPECT_NE(found, nullptr);
    return *found;
  }
  // Draws the current state, keeps the picture if a folder is given, then measures the same scene.
  // The checks are EXPECTs, so a fault on one screen is reported and the walk still goes on to the
  // rest.
  void ExpectTidy(const std::string& screen, const std::vector<std::string>& figures = {}) {
    const Frame frame = Capture(2);
    // An unset variable and an empty one both mean that no pictures are written.
    if (const char* folder = std::getenv("YOAKE_RENDER_SHOTS"); folder && *folder) {
      std::string name = screen + " " + shape_.name;
      // Makes the label usable as a file name: "new-game dialog" at 16:9 is written as
      // layout-new-game-dialog-16-9.png.
      std::replace_if(
          name.begin(), name.end(), [](char c) { return c == ' ' || c == ':'; }, '-');
      std::string error;
      platform::WritePng(std::string(folder) + "/layout-" + name + ".png", frame.width, frame.height, frame.rgba,
                         error);
    }
    // The task rings mark a place only roughly and may reach past the paper's edge; the briefing's lamp
    // is a glow from above the page.
    const ScreenLayout layout(
        *runtime_->ActiveScene(), {shape_.width, shape_.height}, fonts_, figures,
        {"Canvas/map/taskInMap", "Canvas/map/taskInMap2", "Canvas/map/taskInMap3", "Canvas/lamp"});
    std::string boxes;  // where everything was, for a failure's message
    for (const ScreenWidget& w : layout.Widgets()) {
      boxes += "\n  " + w.path + " " + std::to_string(w.box.min.x) + "," + std::to_string(w.box.min.y) + " to " +
               std::to_string(w.box.max.x) + "," + std::to_string(w.box.max.y);
    }
    EXPECT_THAT(layout.Problems(), ::testing::IsEmpty()) << screen << " at " << shape_.name << boxes;
    // A scene that shows nothing has no faults either, so without this a screen that failed to
    // appear would pass.
    EXPECT_GE(layout.Widgets().size(), 1u) << screen << " at " << shape_.name;
  }

  platform::FontLibrary fonts_;
  // Not owned; null until the first Open.
  engine::Runtime* runtime_ = nullptr;
  // The shape last opened, used for the measuring, the picture's name and the failure messages.
  Shape shape_{};
};

TEST_F(ScreenLayoutRenderTest, EveryScreenFitsWithoutOverlapsFromFourByThreeToTwentyOneByNine) {
  for (const Shape& shape : kShapes) {
    // Everything the title can show: a run to continue and the finished story's unlocks.
    Open("Title", shape, 5, [] {
      // InitGame goes first so that it can't undo the unlocks, and Save follows them so that it
      // can write them.
      Store::InitGame();
      Store::metStrangeGuy = true;
      Store::cleared = true;
      Store::S3_maxScore = 12;
      Store::Save();
      Store::settings.brightnessChecked = true;
    });
    ExpectTidy("title", {"StrangeGuy"});
    auto& title = Find<game::Title>();
    title.PushStart();
    ExpectTidy("new-game dialog");
    // The dialog is answered with false before the other pages are shown, so the title stays up
    // and the same component can open them.
    title.pushWarning(false);
    title.ShowPage(game::Title::kCredits);
    ExpectTidy("credits");
    title.ShowPage(game::Title::kGallery);
    ExpectTidy("gallery");

    Open("NightStart", shape, 3);
    ExpectTidy("briefing");

    Open("Game", shape, 3);
    ExpectTidy("game HUD");
    // Captions on every side: a chime all around, sounds moved to the player's left, ahead and behind.
    Store::settings.captions = true;
    engine::Scene& night = *runtime_->ActiveScene();
    // The offsets below are built from the camera's own axes, so left, behind and ahead hold
    // whichever way the player faces.
    const engine::SceneObject& eye = *night.Find("player/MainCamera");
    night.Find("player/task")->GetComponent<engine::AudioSource>()->Play();
    // Only the first entry spells out std::pair; it fixes the element type that the other two
    // brace lists are converted to.
    for (const auto& [path, offset] : {std::pair{"sounds/hudaSE", eye.Right() * -3.0f},
                                       {"sounds/pageMekuri", eye.Forward() * -3.0f},
                                       {"sounds/terrorAttack", eye.Forward() * 3.0f}}) {
      auto* sound = night.Find(path)->GetComponent<engine::AudioSource>();
      // Blend, caption and place are all set before Play, so the sound starts with them. The three
      // share one caption and differ only in direction.
      sound->spatialBlend = 1;
      sound->caption = "足音";
      sound->Object().SetPosition(eye.Position() + offset);
      sound->Play();
    }
    ExpectTidy("captions");
    // Left on, captions would turn up on the screens measured after this one.
    Store::settings.captions = false;
    auto& map = Find<game::Map>();
    map.ShowMap();
    ExpectTidy("map");
    // The same call that opens the map puts it away, so the calls have to stay in pairs.
    map.ShowMap();
    auto& option = Find<game::Option>();
    option.ShowOptionPage(game::Option::kOptions);
    ExpectTidy("options");
    auto& comfort = Find<game::ComfortOptions>();
    comfort.Open();
    ExpectTidy("comfort page");
    comfort.OpenBrightnessCheck();
    ExpectTidy("brightness check");
    // The pages were opened one from another and are left in reverse order: the brightness check
    // first, then the comfort page.
    Find<game::BrightnessCheck>().Skip();
    comfort.Back();
    option.ShowOptionPage(game::Option::kBackToTitle);
    ExpectTidy("back-to-title dialog");
    option.ShowOptionPage(game::Option::kClosed);
    auto& mirror = Find<game::MirroredHud>();
    mirror.Apply(true);
    ExpectTidy("left-handed HUD");
    map.ShowMap();
    ExpectTidy("left-handed map");
    map.ShowMap();
    // Mirroring is undone here because the screens below are measured in the normal arrangement.
    mirror.Apply(false);
    // The clear screen as the night's end leaves it.
    auto& director = Find<game::LevelManager>();
    // Not taken back within this scene, so the clear, game-over and pause screens are all measured
    // with it in force.
    Find<game::GameUI>().HideUIs(true);
    director.result->Object().SetActive(true);
    director.result->text += "Day 1\n\nTask: 5/5\n";
    director.tapToContinue->Object().SetActive(true);
    ExpectTidy("clear");
    // The game-over panel as a kill leaves it.
    director.result->Object().SetActive(false);
    director.tapToContinue->Object().SetActive(false);
    Find<game::GameUI>().gameOver->SetActive(true);
    ExpectTidy("game over");
    Find<game::GameUI>().gameOver->SetActive(false);
    // Away from the game: the pause overlay over everything.
    AwaySource away;
    runtime_->Service<engine::Input>().AddSource(&away);
    // One frame is enough for the lost focus to reach the game; the check after it makes sure the
    // pause is really up before it is measured.
    runtime_->Step(1.0f / 60);
    EXPECT_TRUE(Find<game::NightPause>().Paused());
    ExpectTidy("pause");
    // The input service was given a pointer to a local, so it has to be taken out before this pass
    // of the loop ends.
    runtime_->Service<engine::Input>().RemoveSource(&away);

    Open("Ending", shape, 27);
    ExpectTidy("ending");
  }
}

}  // namespace
}  // namespace platformtest
