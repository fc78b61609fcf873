/*
 * Loads the real game scene and checks what the scene builder put into it: objects and their
 * starting states, the references between components, the task templates and the look of the game
 * over page. Most tests call Load for a night, find objects by path and read their components,
 * stepping frames only where something has to run first. One test plays the first task through the
 * on-screen hand, using the scripted input that the fixture adds to the runtime. The runtime is
 * shared by the suite, so the fixture resets the log, the random seed and the input source around
 * each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/prefabs/TaskTemplates.h"
#include "content/textures/TextureBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Outline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchOnly.h"
#include "game/GameLayers.h"
#include "game/hud/GameUI.h"
#include "game/night/LevelManager.h"
#include "game/player/PlayerController.h"
#include "game/player/cameraMove.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/screens/Option.h"
#include "game/tasks/Map.h"
#include "game/tasks/TaskObject.h"
#include "game/tasks/TaskPlacer.h"
#include "tests/support/FreshProgress.h"
#include "tests/support/SafeAreaCheck.h"
#include "tests/support/ScriptedInput.h"

namespace {

using engine::SceneObject;
using Store = game::CrossScenesInformation;

constexpr float kFrame = 1.0f / 60.0f;

// The game scene as the app loads it, on a stored night. One runtime serves the whole suite, as one app
// serves every night: its pictures are painted once, and each test loads the scene afresh.
class GameSceneTest : public testing::Test {
 protected:
  // Runs once before the first test, and the fixture's constructor relies on it, since it binds
  // its runtime reference to what shared_ holds.
  static void SetUpTestSuite() {
    shared_ = std::make_unique<engine::Runtime>();
    content::RegisterScenes(shared_->Scenes());
  }
  static void TearDownTestSuite() { shared_.reset(); }

  // The log is emptied so that a later search finds only this test's messages; muting does not
  // stop messages from being kept for that search. The fixed seed gives each test the same run of
  // random numbers, whichever tests ran before it.
  GameSceneTest() : runtime(*shared_) {
    engine::Log::SetMuted(true);
    engine::Log::ClearRecent();
    engine::Random::Seed(11);
    runtime.Service<engine::Input>().AddSource(&input);
  }
  // The runtime outlives the fixture, so the source must be taken out here, before the input
  // member is destroyed and leaves the runtime with a dead pointer.
  ~GameSceneTest() override {
    runtime.Service<engine::Input>().RemoveSource(&input);
    engine::Log::SetMuted(false);
  }

  // The night is stored and the control scheme chosen before the load, because the scene is built
  // from them: the player's PCmove, for one, is already set when the load returns. A failed
  // assertion leaves only this function, so the calling test would go on. References taken from an
  // earlier load must not be used after a new one.
  void Load(int nightIndex, engine::ControlScheme scheme = engine::ControlScheme::Touch) {
    Store::nightIndex = nightIndex;
    Store::Save();
    runtime.Service<engine::Input>().SetControlScheme(scheme);
    ASSERT_TRUE(runtime.LoadSceneNow("Game"));
  }
  engine::Scene& Scene() { return *runtime.ActiveScene(); }
  // A missing path is recorded as a failure, and the director's object is handed back in its
  // place, so the caller gets a usable reference and the test can go on to its other checks.
  SceneObject& At(const std::string& path) {
    SceneObject* object = Scene().Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? *object : *Scene().Find("LevelManager");
  }
  // Needs a loaded scene, as the found component is dereferenced unchecked.
  game::LevelManager& Director() { return *Scene().FindComponent<game::LevelManager>(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime.Step(kFrame);
  }

  static inline std::unique_ptr<engine::Runtime> shared_;
  testsupport::FreshProgress progress;
  engine::Runtime& runtime;
  testsupport::ScriptedInput input;
};

TEST_F(GameSceneTest, EveryNamedObjectStandsInItsStartingState) {
  Load(3);
  // The flag is the object's own, not whether it can be seen: Canvas/map is off while
  // Canvas/map/player below it is on, so that switching the map on shows the player's mark with
  // it. The lookup therefore has to reach objects under inactive parents too.
  const struct {
    const char* path;
    bool active;
  } objects[] = {
      {"player", true},
      {"player/MainCamera", true},
      {"player/playerFootStep", true},
      {"player/task", true},
      {"player/task5", true},
      {"player/player3rdView", false},
      {"specialObjects/crackedWindow", true},
      {"specialObjects/crackedWindow/window", true},
      {"specialObjects/crackedWindow/windowCover", false},
      {"specialObjects/crack", false},
      {"specialObjects/newWindow", false},
      {"specialObjects/huda", false},
      {"specialObjects/huda/image", true},
      {"specialObjects/enemyCamera1", false},
      {"specialObjects/enemyCamera2", false},
      {"specialObjects/bloodFlood", false},
      {"sounds/hudaSE", true},
      {"Canvas/touchfield", true},
      {"Canvas/joystick", true},
      {"Canvas/joystick/Background", true},
      {"Canvas/joystick/Background/Handle", true},
      {"Canvas/optionButton", true},
      {"Canvas/optionButton/Image", true},
      {"Canvas/taskNumber", true},
      {"Canvas/mapButton", true},
      {"Canvas/map", false},
      {"Canvas/map/player", true},
      {"Canvas/map/taskInMap", true},
      {"Canvas/map/taskInMap2", true},
      {"Canvas/map/taskInMap3", true},
      {"Canvas/map/truthInMap", false},
      {"Canvas/eye", false},
      {"Canvas/hand", false},
      {"Canvas/taskProcess", false},
      {"Canvas/taskOutline", false},
      {"Canvas/middleText", false},
      {"Canvas/scaryImage", false},
      {"Canvas/blood", false},
      {"Canvas/gameOver", false},
      {"Canvas/gameOver/retry", true},
      {"Canvas/gameOver/quit", true},
      {"Canvas/fadeBlackScreen", true},
      {"Canvas/result", false},
      {"Canvas/tapToContinue", false},
      {"Canvas/option", false},
      {"Canvas/goTotitle", false},
  };
  for (const auto& expected : objects) {
    const SceneObject* object = Scene().Find(expected.path);
    // Stops the test at a missing object, because the next line reads through the pointer.
    ASSERT_NE(object, nullptr) << expected.path;
    EXPECT_EQ(object->ActiveSelf(), expected.active) << expected.path;
  }

  // The cracked window waits off the task layer, unmarked, for the story to bring it in.
  SceneObject& window = At("specialObjects/crackedWindow/window");
  EXPECT_EQ(window.Layer(), game::GameLayers::kDefault);
  // The outline must exist but be disabled, so that the window can be marked later without adding
  // a component.
  ASSERT_NE(window.GetComponent<engine::Outline>(), nullptr);
  EXPECT_FALSE(window.GetComponent<engine::Outline>()->Enabled());
  EXPECT_NE(window.GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_NE(At("specialObjects/crackedWindow").GetComponent<engine::AudioSource>(), nullptr);
  // The story's two task props: each a task object below a parent named after its kind.
  EXPECT_EQ(At("specialObjects/newWindow/glass").Layer(), game::GameLayers::kTask);
  EXPECT_EQ(At("specialObjects/huda/image").Layer(), game::GameLayers::kTask);
  EXPECT_NE(At("specialObjects/huda/image").GetComponent<engine::SpriteRenderer>(), nullptr);
  for (const char* camera : {"specialObjects/enemyCamera1", "specialObjects/enemyCamera2"}) {
    EXPECT_NE(At(camera).GetComponent<engine::Camera>(), nullptr) << camera;
  }
  const auto* hudaSE = At("sounds/hudaSE").GetComponent<engine::AudioSource>();
  ASSERT_NE(hudaSE, nullptr);
  EXPECT_TRUE(hudaSE->clip);
}

TEST_F(GameSceneTest, TheHudAndItsPagesKeepClearOfAPhonesNotchAndGestureBar) {
  // Screen size and insets are part of the input state, so they are set before the load, and the
  // single step afterwards lets the pages be laid out for them.
  input.next.screenWidth = testsupport::kInsetPhoneWidth;
  input.next.screenHeight = testsupport::kInsetPhoneHeight;
  input.next.safeInsets = testsupport::kInsetPhoneInsets;
  Load(1);
  Step();
  // The rings mark a place only roughly and may reach past the paper's edge.
  testsupport::ExpectInsideSafeArea(Scene(), {"Canvas/map/taskInMap"});
  input.next = {};
}

TEST_F(GameSceneTest, ThePlayerIsAnUprightBodyWithItsCameraLightAndSounds) {
  // Set ahead of the load so that the light can be compared with it once frames have run.
  Store::contrast = 2.5f;
  Load(3);
  SceneObject& player = At("player");
  const auto* body = player.GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->mass, 10);
  EXPECT_TRUE(body->freezeRotation);
  EXPECT_NE(player.GetComponent<engine::CapsuleCollider>(), nullptr);
  EXPECT_NE(player.GetComponent<engine::AudioSource>(), nullptr);
  const auto* controller = player.GetComponent<game::PlayerController>();
  ASSERT_NE(controller, nullptr);
  // Compared by address: the controller must hold this scene's own camera and joystick, not merely
  // some object of the right type.
  EXPECT_EQ(controller->cam.Get(), &At("player/MainCamera"));
  EXPECT_EQ(controller->variableJoystick.Get(), At("Canvas/joystick").GetComponent<engine::Joystick>());
  EXPECT_TRUE(controller->default1 && controller->default2 && controller->waterWalk1 && controller->waterWalk2);
  for (const char* source : {"player/playerFootStep", "player/task", "player/task5"}) {
    const auto* audio = At(source).GetComponent<engine::AudioSource>();
    ASSERT_NE(audio, nullptr) << source;
    EXPECT_TRUE(audio->clip) << source;
  }
  SceneObject& eyes = At("player/MainCamera");
  EXPECT_NE(eyes.GetComponent<engine::Camera>(), nullptr);
  ASSERT_NE(eyes.GetComponent<game::cameraMove>(), nullptr);
  EXPECT_EQ(eyes.GetComponent<game::cameraMove>()->touchField.Get(),
            At("Canvas/touchfield").GetComponent<engine::TouchField>());
  const auto* light = At("player/MainCamera/torch").GetComponent<engine::Light>();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->type, engine::LightType::Spot);

  // The light takes the stored brightness only once components have run, so two frames pass before
  // it is read.
  Step(2);
  // The options page drives the same light: its intensity is the stored brightness.
  EXPECT_FLOAT_EQ(light->intensity, 2.5f);
  EXPECT_NEAR(player.Position().y, 0.8f, 0.05f) << "standing on the ground floor";
}

// The director's object carries several components that point at the same scene objects. Each
// check compares addresses, because two separate but equal counters or lights would look right at
// load and then drift apart as one of them was updated.
TEST_F(GameSceneTest, TheDirectorsReferencesMeetWhereTheSceneSharesThem) {
  Load(3);
  SceneObject& owner = Director().Object();
  const game::LevelManager& d = Director();
  EXPECT_EQ(d.specialObjects.Get(), &At("specialObjects"));
  const auto* ui = owner.GetComponent<game::GameUI>();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->taskNumber.Get(), d.taskNumber_UI.Get()) << "one counter for both";
  ASSERT_NE(owner.GetComponent<game::Map>(), nullptr);
  const auto* option = owner.GetComponent<game::Option>();
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(option->playersLight.Get(), At("player/MainCamera/torch").GetComponent<engine::Light>());

  const auto* placer = owner.GetComponent<game::TaskPlacer>();
  ASSERT_NE(placer, nullptr);
  // With fewer than two pictures there would be nothing to vary between one charm and another.
  EXPECT_GE(placer->hudaVariation.size(), 2u);
  ASSERT_FALSE(placer->preplacedDestribution.empty());
  for (const auto& distribution : placer->preplacedDestribution) {
    ASSERT_TRUE(distribution);
    // Each prepared distribution starts switched off, though its handouts already have the task
    // layer, the outline and the spark, so switching on the parent is enough to bring them all in.
    EXPECT_FALSE(distribution->ActiveSelf());
    EXPECT_EQ(distribution->Name(), "distribution");
    const SceneObject* handouts = distribution->Find("handouts");
    ASSERT_NE(handouts, nullptr);
    EXPECT_EQ(handouts->Layer(), game::GameLayers::kTask);
    EXPECT_NE(handouts->GetComponent<engine::Outline>(), nullptr);
    EXPECT_NE(handouts->Find("spark"), nullptr);
  }
}

TEST_F(GameSceneTest, TouchOnlyControlsAndTheDevelopmentInputFollowTheControlScheme) {
  for (const engine::ControlScheme scheme : {engine::ControlScheme::Touch, engine::ControlScheme::Pc}) {
    Load(3, scheme);
    const bool pc = scheme == engine::ControlScheme::Pc;
    EXPECT_EQ(At("player").GetComponent<game::PlayerController>()->PCmove, pc);
    EXPECT_EQ(Director().debugPC, pc);
    // The TouchOnly components are expected under both schemes: the scene is built with the same
    // controls either way, and only the two development flags differ.
    EXPECT_NE(At("Canvas/joystick").GetComponent<engine::TouchOnly>(), nullptr);
    EXPECT_NE(At("Canvas/touchfield").GetComponent<engine::TouchOnly>(), nullptr);
  }
}

// Each template, copied, is a whole task object for the task record: its kind read from the copy's name.
TEST_F(GameSceneTest, EveryTaskTemplateMakesTaskObjectsOfItsKind) {
  Load(3);
  const content::TaskTemplates templates(runtime.Service<content::TextureBank>());
  // One row for each template: the phases its task needs, the parts that are task objects, and the
  // parts that must start switched off. The trash template alone has three task objects, each with
  // an inactive "_in" partner.
  const struct {
    const engine::Prefab* prefab;
    int phases;
    std::vector<const char*> taskObjects;
    std::vector<const char*> inactive;
  } cases[] = {
      {&templates.grafiti, 2, {"paint"}, {}},
      {&templates.rocker, 3, {"messy"}, {"normal"}},
      {&templates.trash, 1, {"1", "2", "3"}, {"1_in", "2_in", "3_in"}},
      {&templates.face, 2, {"print"}, {}},
      {&templates.hand, 2, {"print"}, {}},
      {&templates.huda, 1, {"image"}, {}},
      {&templates.strawDoll, 3, {"doll"}, {}},
  };
  for (const auto& c : cases) {
    SceneObject& copy = Scene().Instantiate(*c.prefab);
    for (const char* name : c.taskObjects) {
      SceneObject* part = copy.Find(name);
      ASSERT_NE(part, nullptr) << copy.Name() << "/" << name;
      EXPECT_EQ(part->Layer(), game::GameLayers::kTask) << copy.Name() << "/" << name;
      EXPECT_NE(part->GetComponent<engine::BoxCollider>(), nullptr) << copy.Name() << "/" << name;
      // A new record for each part, so that nothing read from the previous part can make this one
      // pass.
      game::TaskObject record;
      record.Set(*part);
      EXPECT_EQ(record.reqcuiredPhase, c.phases) << copy.Name() << "/" << name;
    }
    for (const char* name : c.inactive) {
      SceneObject* object = copy.Find(name);
      ASSERT_NE(object, nullptr) << copy.Name() << "/" << name;
      EXPECT_FALSE(object->ActiveSelf()) << copy.Name() << "/" << name;
    }
  }
  // The placer swaps the charm's picture on its "image".
  EXPECT_NE(Scene().Instantiate(templates.huda).Find("image")->GetComponent<engine::SpriteRenderer>(), nullptr);

  // Only the piece that fills the bin counts.
  SceneObject& trash = Scene().Instantiate(templates.trash);
  // One record serves all three pieces in turn, as Set points it at the next.
  game::TaskObject record;
  std::vector<bool> counted;
  // Piece "1" is worked last on purpose: if the highest number were the one that counts, the
  // result would be false, true, false instead of false, false, true.
  for (const char* piece : {"2", "3", "1"}) {
    record.Set(*trash.Find(piece));
    // One second of work is enough to complete a piece, which has a single phase.
    record.Process(1.0f);
    ASSERT_TRUE(record.isComplete) << piece;
    counted.push_back(record.isDailyTask);
  }
  EXPECT_EQ(counted, (std::vector<bool>{false, false, true}));
}

// The night's first task, worked through the real overlay: the hand shows in reach, holding it works the
// task, and the count and the next task follow.
TEST_F(GameSceneTest, TheNightsFirstTaskIsPlacedAndCanBeWorkedWithTheHand) {
  Load(3);
  Step(2);
  // The five numbers logged are the night's whole list, which matches the 5 in the counter's "1/5"
  // further down. Only the first of them is placed at this point.
  EXPECT_TRUE(engine::Log::Contains("本日のタスクを決定しました: 2 3 4 5 7 "));
  ASSERT_EQ(Director().todaysTask.size(), 1u);
  SceneObject* placed = Director().todaysTask[0].Get();
  ASSERT_NE(placed, nullptr);

  // The parts are gathered before any work starts, because working a part can switch it off or
  // move it to another layer, and the filter would then miss it. A task may have one part or
  // several, as the trash does.
  std::vector<SceneObject*> parts;
  for (SceneObject* child : placed->Children()) {
    if (child->Layer() == game::GameLayers::kTask && child->ActiveSelf()) parts.push_back(child);
  }
  ASSERT_FALSE(parts.empty()) << placed->Name();
  SceneObject& eyes = At("player/MainCamera");
  SceneObject& hand = At("Canvas/hand");
  for (SceneObject* part : parts) {
    const auto* box = part->GetComponent<engine::BoxCollider>();
    // The collider's centre is local to the part, so it is turned by the part's rotation before
    // being added to its position. Aiming at the part's origin instead could miss a box that is
    // set off from it.
    const engine::Vec3 target = part->Position() + part->Rotation() * box->center;
    // Stand a step in front of the task and look straight at it, each frame, as a steady hand would.
    auto aim = [&] {
      // The eyes take the part's own rotation and step back 1.2 along its forward direction, which
      // leaves the target dead ahead. With forward (0, 0, 1) and the target at (0, 1, 0), the eyes
      // stand at (0, 1, -1.2).
      eyes.SetRotation(part->Rotation());
      eyes.SetPosition(target - part->Forward() * 1.2f);
    };
    aim();
    Step(2);
    // The hand has to be showing before the press, since the press is aimed at the centre of its
    // rectangle on screen.
    ASSERT_TRUE(hand.ActiveInHierarchy()) << part->Path();
    input.Press(1, hand.GetComponent<engine::RectTransform>()->ScreenRect().Center());
    // A part is done when it is switched off or leaves the task layer, whichever the kind of task
    // does. The limit of 6 * 60 = 360 frames, six seconds, ends the loop if neither happens, and
    // the count below then fails.
    for (int frame = 0; frame < 6 * 60 && part->ActiveSelf() && part->Layer() == game::GameLayers::kTask; ++frame) {
      aim();
      Step();
    }
    // The finger is lifted and a frame run before the next part, so that each part gets a press of
    // its own.
    input.Release(1);
    Step();
  }
  // One task is counted however many parts were worked.
  EXPECT_EQ(Director().taskNumber, 1);
  EXPECT_EQ(At("Canvas/taskNumber").GetComponent<engine::Text>()->text, "1/5");
  EXPECT_EQ(Director().todaysTask.size(), 2u) << "the next task follows";
}

// WCAG's relative luminance of an sRGB colour, and the contrast of two.
double Luminance(const engine::Color& c) {
  // Very dark values lie on a straight segment and the rest on a power curve; black stays 0 and
  // white stays 1.
  auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
// Ordering the two by luminance makes the result the same whichever colour comes first. It runs
// from 1 for equal colours to 1.05 / 0.05 = 21 for black and white.
double Contrast(const engine::Color& a, const engine::Color& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// Blends the stored colour values directly, without making them linear first. The lower colour is
// taken as opaque, whatever its alpha, and so is the result: black at alpha 0.5 over white gives a
// mid grey of 0.5.
engine::Color Over(const engine::Color& top, const engine::Color& under) {
  return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
          top.b * top.a + under.b * (1 - top.a), 1};
}

TEST_F(GameSceneTest, TheGameOverTitleReadsAtLeastFourAndAHalfToOneOverWhateverTheKillShows) {
  Load(0);
  const auto& title = *At("Canvas/gameOver/title").GetComponent<engine::Text>();
  EXPECT_EQ(title.text, "GAME OVER");
  const auto& band = *At("Canvas/gameOver/titleBand").GetComponent<engine::Image>();
  const auto& backdrop = *At("Canvas/gameOver/Backdrop").GetComponent<engine::Image>();
  const auto* titleRect = title.Object().GetComponent<engine::RectTransform>();
  const auto* bandRect = band.Object().GetComponent<engine::RectTransform>();
  ASSERT_TRUE(titleRect && bandRect);
  // The contrast below is worked out as if the band lay behind the whole title, so the band must
  // share its height on the page and be at least as tall.
  EXPECT_EQ(bandRect->AnchoredPosition().y, titleRect->AnchoredPosition().y);
  EXPECT_GE(bandRect->sizeDelta.y, titleRect->sizeDelta.y);
  EXPECT_EQ(bandRect->anchorMin.x, 0) << "across the screen";
  EXPECT_EQ(bandRect->anchorMax.x, 1);
  // The worst view behind it: the blood's reddest, the killer's pale face, white.
  for (const engine::Color scene :
       {engine::Color{0.5f, 0, 0.01f, 1}, engine::Color{0.8f, 0.78f, 0.75f, 1}, engine::Color::White()}) {
    // Layered from the back: the scene, then the backdrop, then the band, with the title on top.
    // For scale, a pure white title reaches 4.5 only where the luminance behind it is at most 1.05
    // / 4.5 - 0.05, about 0.183.
    const engine::Color behind = Over(band.color, Over(backdrop.color, scene));
    EXPECT_GE(Contrast(title.color, behind), 4.5);
  }
}

}  // namespace
