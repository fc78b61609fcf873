/*
 * Builds the overlay and the paper map for tests out of real engine components, without the game's
 * textures or sounds. BuildNightHud comes first; BuildNightMap then hangs its parts on the map
 * panel and map button of the NightHud it is given. Both return plain pointers to objects the
 * scene owns, so the results are of use only while that scene lives.
 */
#include "tests/support/NightHud.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchField.h"

namespace testsupport {

// The rectangle keeps its default size and place; a caller that needs a widget to be hit at a
// known spot sets them afterwards.
engine::SceneObject& NightHud::Widget(engine::Scene& scene, const char* name, engine::SceneObject& parent,
                                      bool withImage) {
  engine::SceneObject& object = scene.CreateObject(name, &parent);
  object.AddComponent<engine::RectTransform>();
  if (withImage) object.AddComponent<engine::Image>();
  return object;
}

// Makes the widgets first and wires them into a GameUI on the owner at the end, so no field there
// is set before its widget exists. The local references that NightHud has no field for, such as
// blood and gameOver, are reachable later through the GameUI.
NightHud BuildNightHud(engine::Scene& scene, engine::SceneObject& owner) {
  NightHud hud;
  hud.canvas = &scene.CreateObject("Canvas");
  hud.canvas->AddComponent<engine::Canvas>();
  hud.canvas->AddComponent<engine::RectTransform>().Stretch();
  engine::SceneObject& canvas = *hud.canvas;

  hud.joystick = &NightHud::Widget(scene, "Joystick", canvas, false);
  engine::SceneObject& background = NightHud::Widget(scene, "Background", *hud.joystick);
  engine::SceneObject& handle = NightHud::Widget(scene, "Handle", background);
  // The joystick object has no image of its own; what shows is the background and, as its child,
  // the handle, which therefore moves along with it.
  hud.stick = &hud.joystick->AddComponent<engine::Joystick>();
  hud.stick->background = &background;
  hud.stick->handle = &handle;

  hud.touchfield = &NightHud::Widget(scene, "TouchField", canvas);
  hud.touchfield->AddComponent<engine::TouchField>();

  engine::SceneObject& option = NightHud::Widget(scene, "OptionButton", canvas);
  hud.optionButton = &option.AddComponent<engine::Button>();
  engine::SceneObject& optionPicture = NightHud::Widget(scene, "Image", option);

  hud.mapButton = &NightHud::Widget(scene, "MapButton", canvas);
  hud.map = &NightHud::Widget(scene, "Map", canvas);
  // BuildNightMap finds this marker by its name, so the two names must stay the same.
  NightHud::Widget(scene, "player", *hud.map);

  engine::SceneObject& counter = NightHud::Widget(scene, "TaskNumber", canvas, false);
  hud.taskNumber = &counter.AddComponent<engine::Text>("0/5");
  engine::SceneObject& rate = NightHud::Widget(scene, "FPS", canvas, false);
  hud.fps = &rate.AddComponent<engine::Text>("60");

  engine::SceneObject& blood = NightHud::Widget(scene, "Blood", canvas);
  blood.SetActive(false);
  engine::SceneObject& gameOver = NightHud::Widget(scene, "GameOver", canvas);
  gameOver.SetActive(false);
  engine::SceneObject& eye = NightHud::Widget(scene, "Eye", canvas);
  eye.SetActive(false);
  engine::SceneObject& middle = NightHud::Widget(scene, "MiddleText", canvas, false);
  middle.SetActive(false);

  // The order matters to tests that go through the list by index. The handle and the option
  // button's inner picture are listed apart from their parents, since each image has its own
  // colour.
  hud.fadedImages = {background.GetComponent<engine::Image>(), handle.GetComponent<engine::Image>(),
                     option.GetComponent<engine::Image>(), optionPicture.GetComponent<engine::Image>(),
                     hud.mapButton->GetComponent<engine::Image>()};

  game::GameUI& ui = owner.AddComponent<game::GameUI>();
  ui.joystick = hud.joystick;
  ui.touchfield = hud.touchfield;
  ui.optionButton = hud.optionButton;
  ui.taskNumber = hud.taskNumber;
  ui.fps = hud.fps;
  // The object is inactive by now, but its components can still be fetched and wired.
  ui.blood = blood.GetComponent<engine::Image>();
  ui.gameOver = &gameOver;
  ui.mapButton = hud.mapButton;
  ui.map = hud.map;
  ui.eye = &eye;
  ui.middleText = &middle.AddComponent<engine::Text>();
  hud.ui = &ui;
  return hud;
}

// Each call makes a new clip, so two clips of the same name are still different pointers; a test
// that compares pointers has to keep the one it wired in.
engine::AudioClipRef NightClip(const char* name) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->samples.assign(4410, 0.0f);
  return clip;
}

engine::SpriteRef NightSprite(const char* name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  return sprite;
}

// Needs a hud from BuildNightHud, with its map panel, the "player" marker under it and an image on
// the map button. The Map goes on the owner, while its pictures go under the panel and so show and
// hide with it.
NightMap BuildNightMap(engine::Scene& scene, engine::SceneObject& owner, const NightHud& hud,
                       engine::SceneObject& playerCamera) {
  NightMap built;
  const char* ringNames[] = {"taskInMap", "taskInMap2", "taskInMap3"};
  for (int i = 0; i < 3; ++i) built.rings[i] = &NightHud::Widget(scene, ringNames[i], *hud.map);
  built.truth = &NightHud::Widget(scene, "truthInMap", *hud.map);
  // Only the truth marker starts hidden; the rings stay active.
  built.truth->SetActive(false);
  built.playerMarker = hud.map->Find("player");
  engine::SceneObject& sound = scene.CreateObject("pageMekuri");
  built.pageMekuri = &sound.AddComponent<engine::AudioSource>();
  built.pageMekuri->clip = NightClip("page");
  built.mapOpen = NightSprite("map_open");
  built.mapClose = NightSprite("map_close");

  game::Map& map = owner.AddComponent<game::Map>();
  map.map = hud.map;
  map.map_open = built.mapOpen;
  map.map_close = built.mapClose;
  map.mapButton = hud.mapButton->GetComponent<engine::Image>();
  map.taskInMap = built.rings[0];
  map.taskInMap2 = built.rings[1];
  map.taskInMap3 = built.rings[2];
  map.truthInMap = built.truth;
  map.pageMekuri = built.pageMekuri;
  map.playerCamera = &playerCamera;
  built.map = &map;
  return built;
}

}  // namespace testsupport
