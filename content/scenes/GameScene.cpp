/*
 * Puts together the playable night: first the school, the player, the story props and the sounds,
 * then the overlay, and last one director object that carries the game's components. Each builder
 * returns a struct of pointers, and the Wire functions copy these into the components that need
 * them, so the order of the steps follows who needs whose result. GameUI has to be on the director
 * before the threats are built, and the threats before their pointers reach LevelManager. The
 * night and the mode are read from CrossScenesInformation during the build, so both must be set
 * beforehand.
 */
#include "content/scenes/GameScene.h"

#include "content/hud/CaptionSlots.h"
#include "content/hud/GameHud.h"
#include "content/hud/HudLabels.h"
#include "content/hud/PauseOverlay.h"
#include "content/prefabs/PlayerObject.h"
#include "content/prefabs/PreplacedDistribution.h"
#include "content/prefabs/PropParts.h"
#include "content/prefabs/StoryProps.h"
#include "content/prefabs/TaskTemplates.h"
#include "content/prefabs/ThreatObjects.h"
#include "content/scenes/NightAmbience.h"
#include "content/scenes/SceneBasics.h"
#include "content/school/SchoolAssets.h"
#include "content/school/SchoolBuilder.h"
#include "content/school/SchoolMap.h"
#include "content/sound/SoundBank.h"
#include "content/textures/TextureBank.h"
#include "content/ui/BrightnessPage.h"
#include "content/ui/ComfortPage.h"
#include "content/ui/OptionPages.h"
#include "content/ui/Widgets.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/AppFolders.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchField.h"
#include "game/hud/Captions.h"
#include "game/hud/GameUI.h"
#include "game/hud/HandButton.h"
#include "game/hud/MirroredHud.h"
#include "game/night/LevelManager.h"
#include "game/player/PlayerController.h"
#include "game/player/cameraMove.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/screens/BrightnessCheck.h"
#include "game/screens/ComfortOptions.h"
#include "game/screens/FpsSetting.h"
#include "game/screens/NightPause.h"
#include "game/screens/Option.h"
#include "game/tasks/Map.h"
#include "game/tasks/MapFloor.h"
#include "game/tasks/TaskPlacer.h"

namespace content {

namespace {

using engine::SceneObject;

// Calls a member of a component that may be gone by the time the control is used.
template <class T, class... Args>
auto Call(T& target, void (T::*operation)(Args...), Args... args) {
  // The handle is tested at each call, so a click after the target is gone does nothing. The
  // arguments are copied into the closure and do not depend on the caller's locals. Args is
  // deduced from the member's signature and from the values passed, and the two must match
  // exactly: for a member that takes an int, the caller has to pass an int, not an enum value.
  return [handle = engine::Handle<T>(target), operation, args...] {
    if (handle) (handle.Get()->*operation)(args...);
  };
}

// What BuildWorld leaves for the later steps: the school goes to the threats and the director, the
// goal to the director, and the stacks to the task placer.
struct World {
  SchoolObjects school;
  engine::Outline* goal = nullptr;
  // Handles instead of plain pointers, so that a stack destroyed during the night can be told from
  // one still standing.
  std::vector<engine::Handle<SceneObject>> distributions;
};

World BuildWorld(engine::Scene& scene, TextureBank& textures) {
  // Darkness everywhere but where the player's light falls; fog swallows what the light does not reach.
  auto& render = scene.System<engine::RenderSettings>();
  render.ambientLight = engine::Color::Black();
  // The fog has the same black as the ambient light, so distant surfaces sink into the dark
  // instead of standing out against it.
  render.fogColor = engine::Color::Black();
  render.fogDensity = 0.07f;

  World world;
  world.school = BuildSchool(scene);
  const SchoolObjects& school = world.school;
  world.goal = school.goal;
  SceneObject& stacks = scene.CreateObject("distributions");
  // One stack for each point, in the order of the points, all under one parent. Only the point's
  // yaw is passed on; a tilt about the other axes would be ignored. Without points the list stays
  // empty.
  for (const SceneObject* point : school.distributionPoints) {
    world.distributions.emplace_back(
        PreplacedDistribution::Build(scene, &stacks, point->Position(), point->EulerAngles().y, textures));
  }
  return world;
}

// The overlay struct is a local of BuildGameScene and is gone when that returns, so the component
// copies the pointers to the widgets and keeps no reference to the struct.
void WireGameUI(game::GameUI& ui, const GameHud& hud) {
  ui.joystick = hud.joystick;
  ui.touchfield = hud.touchfield;
  ui.optionButton = hud.optionButton;
  ui.taskNumber = hud.taskNumber;
  ui.fps = hud.fps;
  ui.blood = hud.blood;
  ui.gameOver = hud.gameOver;
  ui.mapButton = hud.mapButton;
  ui.map = hud.map;
  ui.eye = hud.eye;
  ui.middleText = hud.middleText;
}

// Connects the map in two halves: Map, on the director, opens it from the button, and MapFloor, on
// the map's own object, is given the pictures and names of the floors.
void WireMap(game::Map& map, const GameHud& hud, SceneObject& pageMekuri, SceneObject& playerCamera) {
  map.map = hud.map;
  map.map_close = hud.mapClose;
  map.map_open = hud.mapOpen;
  map.mapButton = hud.mapButtonImage;
  // The overlay's array counts from 0 and the component's fields from 1, so element 0 is the first
  // task's mark and element 2 the third's.
  map.taskInMap = hud.taskInMap[0];
  map.taskInMap2 = hud.taskInMap[1];
  map.taskInMap3 = hud.taskInMap[2];
  map.truthInMap = hud.truthInMap;
  // The object passed in must carry an audio source; it comes from AddSound, which puts one there.
  map.pageMekuri = pageMekuri.GetComponent<engine::AudioSource>();
  map.playerCamera = &playerCamera;
  hud.mapButton->GetComponent<engine::Button>()->onClick.AddListener(Call(map, &game::Map::ShowMap));
  auto& floor = hud.map->AddComponent<game::MapFloor>();
  floor.playerCamera = &playerCamera;
  floor.picture = hud.mapPicture;
  floor.floorName = hud.mapFloorName;
  floor.floorPictures = hud.mapFloors;
  // The label keys count floors from 1 while the lists count from 0. With two pictures the loop
  // appends "map.floor1" and "map.floor2" at positions 0 and 1, so each name has the index of its
  // picture. A further picture needs a label with the next number.
  for (std::size_t i = 1; i <= hud.mapFloors.size(); ++i) {
    floor.floorNames.push_back(HudLabels::Get("map.floor" + std::to_string(i)));
  }
}

// Gives the director everything except the three pursuers, which BuildGameScene sets afterwards,
// and connects the overlay's buttons to it.
void WireDirector(game::LevelManager& director, const GameHud& hud, const PlayerObjects& player, const World& world,
                  const StoryPropObjects& story, engine::AudioSource& scare, engine::AudioClipRef terror) {
  director.playerCamera = player.camera;
  director.hand = hud.hand;
  director.taskProcess = hud.taskProcess;
  director.taskOutline = hud.taskOutline;
  director.scaryImage = hud.scaryImage;
  director.audioSource = &scare;
  // The clip was taken by value and this is its last use, so it is moved instead of copied.
  director.terrorAttack = std::move(terror);
  director.fadeBlackScreen = hud.fadeBlackScreen;
  director.taskNumber_UI = hud.taskNumber;
  director.goal = world.goal;
  director.result = hud.result;
  director.tapToContinue = hud.tapToContinue;
  director.ring_1 = hud.rings[0];
  director.ring_2 = hud.rings[1];
  director.ring_3 = hud.rings[2];
  director.specialObjects = story.specialObjects;
  director.brokenWindowMessage = HudLabels::Get("story.brokenWindow");
  director.resultDay = HudLabels::Get("result.day");
  director.resultTasks = HudLabels::Get("result.tasks");
  const SchoolObjects& school = world.school;
  director.storyPointLeft = school.storyPointLeft;
  director.storyPointBack = school.storyPointBack;
  director.strangeGuyWait = school.strangeGuyWait;
  director.lockerPlace = school.lockerPlace;
  director.trashPlace = school.trashPlace;
  // assign replaces whatever the list held, so the director ends with exactly the school's spots,
  // in the same order.
  director.strangeGuySpots.assign(school.strangeGuySpots.begin(), school.strangeGuySpots.end());
  // One scare a night, the first time a task is nearly done.
  director.scaryTask = true;
  // The hand is held (or, set to toggle, tapped): press and release come from the finger's own down and up.
  auto& finger = hud.hand->Object().AddComponent<game::HandButton>();
  // HandButton sits on the hand's own object and has its director before the listeners are added,
  // so a press cannot reach it unconnected.
  finger.director = &director;
  hud.hand->onPress.AddListener(Call(finger, &game::HandButton::OnPress));
  hud.hand->onRelease.AddListener(Call(finger, &game::HandButton::OnRelease));
  hud.tapToContinue->onClick.AddListener(Call(director, &game::LevelManager::OnTapToContinue));
  hud.retry->onClick.AddListener(Call(director, &game::LevelManager::GameOverContinue));
  hud.quit->onClick.AddListener(Call(director, &game::LevelManager::GameOverQuit));
}

}  // namespace

// The scope lives until the function returns, so everything below is created inside it. SoundBank
// and TextureBank must be registered with the runtime, as their references are used without a
// check.
void BuildGameScene(engine::Scene& scene) {
  const engine::Scene::BuildScope scope(scene);
  engine::Runtime& runtime = scene.GetRuntime();
  auto& sounds = runtime.Service<SoundBank>();
  auto& textures = runtime.Service<TextureBank>();
  // The first load of a process makes every picture here (from the cache when it has them), on all
  // cores; later loads find them made.
  const auto* folders = runtime.FindService<engine::AppFolders>();
  // AppFolders is optional: without it PaintAll gets an empty path instead of a cache folder. The
  // call comes before the builders below, which take their pictures from the same bank.
  textures.PaintAll(folders ? folders->cacheFolder : std::filesystem::path());
  // Read once for the whole scene: it decides the player's movement mode, the centre dot and the
  // director's PC controls. A change of control scheme during the night does not reach these
  // three.
  const bool pcControls = runtime.Service<engine::Input>().ControlScheme() == engine::ControlScheme::Pc;
  const SchoolMap& school = SchoolMap::Standard();

  const World world = BuildWorld(scene, textures);
  const PlayerObjects player =
      PlayerObject::Build(scene, school.playerStart.position, school.playerStart.yaw, sounds, textures);
  // The props come before the blood flood, which is built on the specialObjects they return.
  const StoryPropObjects story = StoryProps::Build(scene, school, textures, sounds);
  BuildBloodFlood(scene, story.specialObjects);

  SceneObject& soundsObject = scene.CreateObject("sounds");
  AddSound(scene, "hudaSE", "hudaSE", &soundsObject).caption = HudLabels::Get("caption.paperTear");
  engine::AudioSource& scare = AddSound(scene, "terrorAttack", "scare", &soundsObject);
  SceneObject& page = AddSound(scene, "pageMekuri", "mapPage", &soundsObject, 0.8f).Object();
  // The ambience needs the player's camera as its listener, so the player has to exist by now.
  BuildNightAmbience(scene, game::CrossScenesInformation::nightIndex, player.camera->Object());

  const GameHud hud = GameHud::Build(scene, textures, SchoolAssets::MapPicture());
  // The player is built before the overlay, so the joystick and the touch field are connected to
  // it only here.
  player.controller->PCmove = pcControls;
  player.controller->variableJoystick = hud.variableJoystick;
  player.look->touchField = hud.touchField;
  // The hand works on what the middle of the view looks at: under mouse look a dot marks it.
  if (pcControls) {
    // The dot lies in the middle of the screen and must let clicks through to whatever is under
    // it.
    ui::MakePanel(*hud.canvas, "centreDot", {{10, 10}}, engine::Color{1, 1, 1, 0.55f}, textures.Sprite("roundButton"))
        .raycastTarget = false;
  }

  // The director's object: the components find one another here when the scene starts.
  SceneObject& directorObject = scene.CreateObject("LevelManager");
  auto& placer = directorObject.AddComponent<game::TaskPlacer>();
  TaskTemplates(textures).SetOn(placer);
  // The world is const here, so the placer gets its own copy of the handles.
  placer.preplacedDestribution = world.distributions;
  SchoolMap::Standard().SetTaskLinesOn(placer);
  // Must stay ahead of ThreatObjects::Build, which looks this component up on the director and
  // uses it unchecked.
  WireGameUI(directorObject.AddComponent<game::GameUI>(), hud);
  WireMap(directorObject.AddComponent<game::Map>(), hud, page, player.camera->Object());
  auto& fps = directorObject.AddComponent<game::FpsSetting>();
  fps.fpsCounter = hud.fps;
  auto& captions = hud.canvas->AddComponent<game::Captions>();
  BuildCaptionSlots(*hud.canvas, captions);
  captions.hiddenUnder = {&hud.blood->Object(), hud.gameOver};
  auto& option = directorObject.AddComponent<game::Option>();
  // Built before the comfort and brightness pages, because both are given this Option.
  ui::BuildOptionPages(*hud.canvas, option, player.light, &fps);
  auto& mirror = hud.canvas->AddComponent<game::MirroredHud>();
  // Some overlay members are objects and others are components, so Object() brings the latter to
  // the same pointer type for the loop. Each widget is listed by its RectTransform.
  for (SceneObject* widget :
       {hud.joystick, &hud.optionButton->Object(), hud.mapButton, &hud.hand->Object(), &hud.fps->Object()}) {
    mirror.mirrored.emplace_back(widget->GetComponent<engine::RectTransform>());
  }
  auto& comfort = directorObject.AddComponent<game::ComfortOptions>();
  ui::BuildComfortPage(*hud.canvas, comfort, option, player.camera, &mirror);
  auto& brightness = directorObject.AddComponent<game::BrightnessCheck>();
  // atFirstStart is left at its default here, while the title's check sets it to true.
  brightness.playersLight = player.light;
  brightness.option = &option;
  ui::BuildBrightnessPage(*hud.canvas, brightness);
  // The brightness check is created after the comfort page, so this link can only be made now.
  comfort.brightness = &brightness;
  // Over every page: the night paused while the player is away.
  BuildPauseOverlay(*hud.canvas, directorObject.AddComponent<game::NightPause>());
  // The page constant is cast because Call needs an argument of exactly the type the member takes.
  hud.optionButton->onClick.AddListener(
      Call(option, &game::Option::ShowOptionPage, static_cast<int>(game::Option::kOptions)));
  const ThreatObjectsOut threats =
      ThreatObjects::Build(scene, world.school, player, hud, directorObject, sounds, textures);
  auto& director = directorObject.AddComponent<game::LevelManager>();
  WireDirector(director, hud, player, world, story, scare, sounds.Get("scare"));
  // All three pointers are set in the story as well as in the challenge; the modes differ in which
  // agents and footsteps start enabled, not in which pursuers exist.
  director.strangeGuy = threats.strangeGuy;
  director.strangeGuy2 = threats.strangeGuy2;
  director.strangeGuy3 = threats.strangeGuy3;
  // On a PC the mouse holds the hand, Tab opens the map and Escape frees the cursor.
  director.debugPC = pcControls;
}

}  // namespace content
