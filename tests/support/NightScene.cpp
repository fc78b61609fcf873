/*
 * Builds a small night for tests: floor, wall, player, overlay, map, story props and threats,
 * wired by hand into a LevelManager. The constructor fills the static progress store first, then
 * registers and loads the Game scene, whose builder calls Build. From there a test drives the
 * night through the camera, the fake input and fixed frames; Finish joins the three to work
 * through a placed task. The progress store outlives the object, so the destructor resets it for
 * the next test.
 */
#include "tests/support/NightScene.h"

#include <functional>

#include "content/hud/HudLabels.h"
#include "content/school/SchoolMap.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/GameLayers.h"
#include "game/hud/HandButton.h"
#include "game/progress/CrossScenesInformation.h"

namespace testsupport {

namespace {

using engine::SceneObject;
using engine::Vec3;
using Store = game::CrossScenesInformation;

// A task object: a small box on the task layer; the fading kinds also carry a sprite and an outline.
SceneObject& TaskPart(SceneObject& parent, const char* name, Vec3 local = Vec3(0), bool visuals = false) {
  SceneObject& part = parent.GetScene().CreateObject(name, &parent);
  part.SetLocalPosition(local);
  // Finish depends on both marks set here: TaskObjectsOf finds parts by their box collider, and
  // Finish then passes over those that are not on the task layer.
  part.SetLayer(game::GameLayers::kTask);
  part.AddComponent<engine::BoxCollider>().size = Vec3(0.6f);
  if (visuals) {
    part.AddComponent<engine::SpriteRenderer>();
    part.AddComponent<engine::Outline>();
  }
  return part;
}

SceneObject& Inactive(SceneObject& parent, const char* name) {
  SceneObject& object = parent.GetScene().CreateObject(name, &parent);
  object.SetActive(false);
  return object;
}

// Returns the child named "target", not the parent that carries the kind's name. The child has no
// offset, so it sits at the given position, and a caller that changes the layer changes the child
// alone.
SceneObject& MakeTaskObject(engine::Scene& scene, const char* kind, Vec3 position) {
  SceneObject& parent = scene.CreateObject(kind);
  parent.SetPosition(position);
  return TaskPart(parent, "target");
}

// PlacedKind hands these prefab names back to a test, so renaming a prefab changes what it
// returns.
void SetTemplates(game::TaskPlacer& placer) {
  const auto single = [](const char* part, bool visuals) {
    // The builder keeps the pointer to the name, not a copy of the text, so the name has to
    // outlive the prefab; the string literals passed below do.
    return [part, visuals](SceneObject& root) { TaskPart(root, part, Vec3(0), visuals); };
  };
  placer.grafiti = engine::Prefab("grafiti", single("target", true));
  placer.rocker = engine::Prefab("rocker", [](SceneObject& root) {
    TaskPart(root, "target");
    Inactive(root, "normal");
  });
  placer.trash = engine::Prefab("trash", [](SceneObject& root) {
    TaskPart(root, "1", {-0.8f, 0, 0});
    TaskPart(root, "2", {0, 0, 0});
    TaskPart(root, "3", {0.8f, 0, 0});
    // These have no collider, so TaskObjectsOf leaves them out and finds three parts in a trash
    // task.
    for (const char* inBin : {"1_in", "2_in", "3_in"}) Inactive(root, inBin);
  });
  placer.face = engine::Prefab("faceDirt", single("target", true));
  placer.hand = engine::Prefab("handDirt", single("target", true));
  // The paper charm's picture is its task object.
  placer.huda =
      engine::Prefab("huda", [](SceneObject& root) { TaskPart(root, "image").AddComponent<engine::SpriteRenderer>(); });
  placer.strawDoll = engine::Prefab("strawDoll", single("target", false));
}

}  // namespace

NightScene::NightScene(NightOptions options) {
  engine::Log::SetMuted(true);
  engine::Random::Seed(options.seed);
  // The memory preferences come before InitGame and Save, so that the night's record is kept out
  // of the stored preferences.
  Store::UseMemoryPreferences();
  Store::InitGame();
  // The night and the checkpoints are set between InitGame and Save, so the record saved below
  // already holds them. One option sets all three meetings together.
  Store::nightIndex = options.nightIndex;
  Store::metStrangeGuy = options.checkpoints;
  Store::metTrapper = options.checkpoints;
  Store::metHanged = options.checkpoints;
  Store::Save();
  // Set after Save, so the record written above does not reflect it.
  Store::isS3Game = options.challenge;
  for (int i = 0; i < 3; ++i) rings[i] = NightSprite(("ring_" + std::to_string(i + 1)).c_str());
  terror = NightClip("terrorAttack");

  // The options are captured by value because the scene can be loaded again after the
  // constructor's argument is gone. Each load runs Build anew and points the members at the new
  // scene's objects, so pointers a test took earlier belong to the old one. The capture of this
  // ties the builder to the object's address.
  runtime.Scenes().Register("Game", [this, options](engine::Scene& scene) { Build(scene, options); });
  // Empty scenes under the names the night may lead to, so that a change of scene has somewhere to
  // go and SceneName can tell which it was.
  for (const char* other : {"NightStart", "Ending", "Title"}) runtime.Scenes().Register(other, [](engine::Scene&) {});
  runtime.Service<engine::Input>().AddSource(&input);
  runtime.LoadSceneNow("Game");
}

// The input source is a member, so it is taken off the runtime's list before it goes. The
// challenge flag is cleared by hand beside InitGame, so that it does not carry over into the next
// test.
NightScene::~NightScene() {
  runtime.Service<engine::Input>().RemoveSource(&input);
  Store::InitGame();
  Store::isS3Game = false;
}

// The order counts. The player comes before the story props, which hang an object on it; the
// overlay comes before the map and the hand; and the director has to exist before the markers and
// threats, which are written through its pointer. All the wiring is done within this one call.
void NightScene::Build(engine::Scene& scene, const NightOptions& options) {
  SceneObject& floor = scene.CreateObject("floor");
  floor.SetPosition({0, -0.1f, 0});
  auto& floorBox = floor.AddComponent<engine::BoxCollider>();
  // A box 0.2 high centred at -0.1 has its top at y = 0, the level the player stands on.
  floorBox.size = {400, 0.2f, 400};
  floorBox.isStatic = true;
  SceneObject& wall = scene.CreateObject("wall");
  wall.SetPosition(kWall);
  wall.AddComponent<engine::BoxCollider>().size = {2, 2, 0.1f};

  player = &scene.CreateObject("player");
  player->AddComponent<engine::Rigidbody>().isKinematic = true;
  player->AddComponent<engine::AudioSource>();
  SceneObject& eye = scene.CreateObject("MainCamera", player);
  eye.SetLocalPosition({0, 1.6f, 0});
  camera = &eye.AddComponent<engine::Camera>();
  for (const char* chime : {"task", "task5"}) {
    auto& source = scene.CreateObject(chime, player).AddComponent<engine::AudioSource>();
    source.clip = NightClip(chime);
    (std::string(chime) == "task" ? taskChime : task5Chime) = &source;
  }

  SceneObject& directorObject = scene.CreateObject("LevelManager");
  placer = &directorObject.AddComponent<game::TaskPlacer>();
  SetTemplates(*placer);
  // The places for tasks come from the school's own map, so a change to that map also changes
  // where tasks land in these tests.
  content::SchoolMap::Standard().SetTaskLinesOn(*placer);
  for (int i = 0; i < 2; ++i) {
    SceneObject& distribution = scene.CreateObject("distribution");
    // The two stand at x = 10 and x = 15, and both start inactive.
    distribution.SetPosition({10.0f + 5.0f * static_cast<float>(i), 0, -19.5f});
    distribution.SetActive(false);
    SceneObject& box = TaskPart(distribution, "box");
    box.AddComponent<engine::Outline>();
    scene.CreateObject("spark", &box);
    placer->preplacedDestribution.emplace_back(distribution);
  }
  hud = BuildNightHud(scene, directorObject);
  map = BuildNightMap(scene, directorObject, hud, eye);
  director = &directorObject.AddComponent<game::LevelManager>();
  game::LevelManager& d = *director;
  d.brokenWindowMessage = content::HudLabels::Get("story.brokenWindow");
  d.resultDay = content::HudLabels::Get("result.day");
  d.resultTasks = content::HudLabels::Get("result.tasks");
  d.scaryTask = options.scaryTask;
  d.debugPC = options.debugPC;

  SceneObject& canvas = *hud.canvas;
  SceneObject& handObject = NightHud::Widget(scene, "Hand", canvas);
  handObject.GetComponent<engine::RectTransform>()->Size({150, 150}).At({500, -200});
  hand = &handObject.AddComponent<engine::Button>();
  const engine::Handle<game::LevelManager> self(d);
  auto& finger = handObject.AddComponent<game::HandButton>();
  finger.director = &d;
  const engine::Handle<game::HandButton> press(finger);
  hand->onPress.AddListener([press] { press->OnPress(); });
  hand->onRelease.AddListener([press] { press->OnRelease(); });
  // Switched off only once its button and listeners are in place; the hand has to be shown again
  // before a press can reach it.
  handObject.SetActive(false);
  SceneObject& process = NightHud::Widget(scene, "TaskProcess", canvas);
  taskProcess = process.GetComponent<engine::Image>();
  taskProcess->type = engine::Image::Type::Filled;
  // A filled image at 0 shows nothing, so the progress ring starts empty.
  taskProcess->fillAmount = 0;
  process.SetActive(false);
  SceneObject& outline = NightHud::Widget(scene, "TaskOutline", canvas);
  taskOutline = outline.GetComponent<engine::Image>();
  outline.SetActive(false);
  SceneObject& scary = NightHud::Widget(scene, "ScaryImage", canvas);
  scaryImage = scary.GetComponent<engine::Image>();
  scary.SetActive(false);
  SceneObject& black = NightHud::Widget(scene, "FadeBlackScreen", canvas);
  fadeBlackScreen = black.GetComponent<engine::Image>();
  fadeBlackScreen->color = engine::Color::Black();
  // Without this the black image, made after the hand on the same canvas, could take the presses
  // meant for the buttons.
  fadeBlackScreen->raycastTarget = false;
  SceneObject& resultObject = NightHud::Widget(scene, "Result", canvas, false);
  result = &resultObject.AddComponent<engine::Text>(kResultText);
  resultObject.SetActive(false);
  SceneObject& tap = NightHud::Widget(scene, "TapToContinue", canvas);
  tapToContinue = &tap.AddComponent<engine::Button>();
  tapToContinue->onClick.AddListener([self] { self->OnTapToContinue(); });
  tap.SetActive(false);
  scarySound = &scene.CreateObject("scare").AddComponent<engine::AudioSource>();

  SceneObject& goalObject = scene.CreateObject("goal");
  goalObject.SetPosition(kGoal);
  goal = &goalObject.AddComponent<engine::Outline>();

  fixedTask = &MakeTaskObject(scene, "rocker", kFixedTask);
  layer0Task = &MakeTaskObject(scene, "rocker", kLayer0Task);
  // Built like fixedTask apart from its place and this layer, so a difference in how the two are
  // treated comes from the layer.
  layer0Task->SetLayer(game::GameLayers::kDefault);

  d.playerCamera = camera;
  d.hand = hand;
  d.taskProcess = taskProcess;
  d.taskOutline = taskOutline;
  d.scaryImage = scaryImage;
  d.audioSource = scarySound;
  d.terrorAttack = terror;
  d.fadeBlackScreen = fadeBlackScreen;
  d.taskNumber_UI = hud.taskNumber;
  d.goal = goal;
  d.result = result;
  d.tapToContinue = tapToContinue;
  d.ring_1 = rings[0];
  d.ring_2 = rings[1];
  d.ring_3 = rings[2];
  d.specialObjects = &scene.CreateObject("specialObjects");
  BuildStoryProps(scene, *d.specialObjects);
  BuildMarkers(scene);
  BuildThreats(scene, directorObject, eye);
}

void NightScene::BuildStoryProps(engine::Scene& scene, engine::SceneObject& special) {
  // As the story expects them: the window's pane off the task layer, its highlight off; the rest inactive.
  SceneObject& crackedWindow = scene.CreateObject("crackedWindow", &special);
  crackedWindow.SetPosition(kCrackedWindow);
  crackedWindow.AddComponent<engine::AudioSource>().clip = NightClip("crash");
  window = &TaskPart(crackedWindow, "window", Vec3(0), true);
  window->SetLayer(game::GameLayers::kDefault);
  window->GetComponent<engine::Outline>()->SetEnabled(false);
  Inactive(crackedWindow, "windowCover");
  Inactive(special, "crack");
  SceneObject& glass = Inactive(special, "newWindow");
  glass.SetPosition(kNewWindow);
  // The glass is active itself and hidden only through its parent, so switching newWindow on is
  // enough to show it. The charm's image below works the same way.
  TaskPart(glass, "glass", Vec3(0), true);
  SceneObject& huda = Inactive(special, "huda");
  huda.SetPosition(kHuda);
  TaskPart(huda, "image", Vec3(0), true);
  for (const char* camera : {"enemyCamera1", "enemyCamera2"}) Inactive(special, camera).AddComponent<engine::Camera>();
  Inactive(special, "bloodFlood");
  Inactive(*player, "player3rdView");
  SceneObject& sounds = scene.CreateObject("sounds");
  scene.CreateObject("hudaSE", &sounds).AddComponent<engine::AudioSource>().clip = NightClip("hudaSE");
}

void NightScene::BuildMarkers(engine::Scene& scene) {
  // The story's places and the strange guys' spots, where the school's map puts them.
  const content::SchoolMap& map = content::SchoolMap::Standard();
  SceneObject& markers = scene.CreateObject("markers");
  auto marker = [&](const content::Anchor& anchor) {
    SceneObject& made = scene.CreateObject(anchor.name, &markers);
    made.SetPosition(anchor.position);
    return &made;
  };
  game::LevelManager& d = *director;
  d.storyPointLeft = marker(map.storyPointLeft);
  d.storyPointBack = marker(map.storyPointBack);
  d.strangeGuyWait = marker(map.strangeGuyWait);
  d.lockerPlace = marker(map.lockerPlace);
  d.trashPlace = marker(map.trashPlace);
  for (const content::Anchor& spot : map.strangeGuySpots) d.strangeGuySpots.emplace_back(marker(spot));
}

void NightScene::BuildThreats(engine::Scene& scene, engine::SceneObject& directorObject, engine::SceneObject& eye) {
  // Bare stand-ins: the director only switches them on and off here; the threats have tests of their own.
  game::LevelManager& d = *director;
  // All three share one name, so a lookup by name cannot tell them apart; go through the
  // director's handles.
  for (auto* handle : {&d.strangeGuy, &d.strangeGuy2, &d.strangeGuy3}) {
    SceneObject& guy = scene.CreateObject("strangeGuy");
    guy.SetActive(false);
    *handle = &guy;
  }
  SceneObject& field = scene.CreateObject("trapfield");
  field.SetPosition({200, 40, 0});
  trapper = &directorObject.AddComponent<game::Trapper>();
  trapper->player = player;
  trapper->trapfield = &field;
  trapper->playerLight = &eye.AddComponent<engine::Light>();
  figure = &directorObject.AddComponent<game::hang>();
  figure->foundMessage = content::HudLabels::Get("hanged.found");
  figure->playerCamera = &eye;
  figure->hanged = &scene.CreateObject("hanged");
  figure->girl = &scene.CreateObject("girl");
  figure->scare = NightHud::Widget(scene, "hangedScare", *hud.canvas).GetComponent<engine::Image>();
  figure->girlWarning = NightClip("girlWarning");
}

// Adds to the scene that is active now, so one has to be loaded, and returns the task part itself,
// ready to be passed to Aim.
engine::SceneObject& NightScene::AddTaskObject(const char* kind, engine::Vec3 position) {
  return MakeTaskObject(*runtime.ActiveScene(), kind, position);
}

void NightScene::Step(int frames) {
  for (int i = 0; i < frames; ++i) runtime.Step(kFrame);
}

// Takes over the target's rotation and backs off along its forward axis, so the target lies
// straight ahead. With the target at (0, 1, 5), forward (0, 0, 1) and distance 2, the camera lands
// at (0, 1, 3). Only the camera moves, not the player, and a frame has to run before the game can
// respond.
void NightScene::Aim(const engine::SceneObject& target, float distance) {
  SceneObject& eye = camera->Object();
  eye.SetRotation(target.Rotation());
  eye.SetPosition(target.Position() - target.Forward() * distance);
}

// Pitches the camera to the vertical and leaves its position alone, so a part that Aim had lined
// up level is no longer ahead.
void NightScene::LookAway() { camera->Object().SetEulerAngles({-90, 0, 0}); }

// Worked out from the rectangle at each call, so a press follows the button if the layout moves.
engine::Vec2 NightScene::HandScreenPosition() const {
  return hand->Object().GetComponent<engine::RectTransform>()->ScreenRect().Center();
}

// The pointer number 1 must be the same here and in ReleaseHand, or the release would not belong
// to this press.
void NightScene::PressHand() { input.Press(1, HandScreenPosition()); }

void NightScene::ReleaseHand() { input.Release(1); }

// The last frame is there for the release: without it the game would not have run since the finger
// was lifted.
void NightScene::Hold(float seconds) {
  PressHand();
  Run(seconds);
  ReleaseHand();
  Step();
}

void NightScene::Finish(const engine::SceneObject& placedTask) {
  for (SceneObject* part : TaskObjectsOf(placedTask)) {
    // Checked as each part's turn comes, not when the list is made, because work on an earlier
    // part can change the state of a later one.
    if (!part->ActiveInHierarchy() || part->Layer() != game::GameLayers::kTask) continue;
    Aim(*part);
    // One frame between aiming and pressing lets the director notice the target and show the hand,
    // which starts inactive.
    Step();
    Hold(5.2f);
  }
}

// Walks the tree depth first, a parent before its children, and collects objects with a box
// collider; the root itself is not tested. For the trash template that gives "1", "2" and "3" in
// the order they were made.
std::vector<engine::SceneObject*> NightScene::TaskObjectsOf(const engine::SceneObject& root) {
  std::vector<SceneObject*> found;
  // A std::function, because the visitor has to call itself by name.
  std::function<void(const SceneObject&)> visit = [&](const SceneObject& object) {
    for (SceneObject* child : object.Children()) {
      if (child->GetComponent<engine::BoxCollider>()) found.push_back(child);
      visit(*child);
    }
  };
  visit(root);
  return found;
}

std::string NightScene::SceneName() const {
  return runtime.ActiveScene() ? runtime.ActiveScene()->Name() : std::string();
}

std::string NightScene::PlacedKind(std::size_t index) const {
  // An index past the day's list throws from at, while a slot whose object is gone gives an empty
  // name.
  const SceneObject* placed = director->todaysTask.at(index).Get();
  if (!placed) return {};
  std::string name = placed->Name();
  // Cuts from the marker to the end, so "trash(Clone)" becomes "trash"; a name without it is
  // returned whole.
  if (const auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
  return name;
}

}  // namespace testsupport
