#include "content/hud/GameHud.h"

#include <algorithm>
#include <cmath>

#include "content/hud/HudLabels.h"
#include "content/school/SchoolMapPicture.h"
#include "content/textures/TextureBank.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchField.h"
#include "engine/ui/TouchOnly.h"

namespace content {

namespace {

using engine::Color;
using engine::FontFace;
using engine::Image;
using engine::SceneObject;
using engine::TextAlignment;
using engine::Vec2;
using ui::Place;

const Color kIcon{0.92f, 0.9f, 0.86f, 1};

Image& Picture(SceneObject& parent, const std::string& name, const Place& place, engine::SpriteRef sprite,
               Color color = kIcon) {
  Image& image = ui::MakePanel(parent, name, place, color, std::move(sprite));
  image.raycastTarget = false;
  return image;
}

// A round button with an icon in its child: the icon does not take the finger, the face does.
engine::Button& IconButton(SceneObject& parent, const std::string& name, const std::string& iconName,
                           const Place& place, engine::SpriteRef face, engine::SpriteRef icon, float iconScale) {
  Image& image = ui::MakePanel(parent, name, place, kIcon, std::move(face));
  auto& button = image.Object().AddComponent<engine::Button>();
  button.targetGraphic = &image;
  Picture(image.Object(), iconName, {place.size * iconScale}, std::move(icon));
  return button;
}

void LookField(GameHud& hud, SceneObject& canvas) {
  // The look field lies under everything, so any touch that misses a control turns the view.
  Image& field = ui::MakeCover(canvas, "touchfield", Color::Clear());
  hud.touchfield = &field.Object();
  hud.touchField = &field.Object().AddComponent<engine::TouchField>();
  field.Object().AddComponent<engine::TouchOnly>();
}

void Controls(GameHud& hud, SceneObject& canvas, TextureBank& textures) {
  // The stick's area is larger than its pad: a thumb lands roughly.
  Image& area =
      ui::MakePanel(canvas, "joystick", {{GameHud::kStickArea, GameHud::kStickArea}, {30, 20}, {0, 0}}, Color::Clear());
  SceneObject& joystick = area.Object();
  joystick.AddComponent<engine::TouchOnly>();
  Image& pad = Picture(joystick, "Background", {{240, 240}}, textures.Sprite("joystickPad"));
  Image& knob = Picture(pad.Object(), "Handle", {{104, 104}}, textures.Sprite("joystickKnob"));
  hud.variableJoystick = &joystick.AddComponent<engine::Joystick>();
  hud.variableJoystick->background = &pad.Object();
  hud.variableJoystick->handle = &knob.Object();
  hud.variableJoystick->deadZone = 0.1f;
  hud.joystick = &joystick;

  hud.optionButton = &IconButton(canvas, "optionButton", "Image", {{110, 110}, {28, -24}, {0, 1}},
                                 textures.Sprite("roundButton"), textures.Sprite("cog"), 0.62f);
  hud.optionButton->Object().AddComponent<engine::KeyShortcut>(engine::KeyCode::JoystickStart);
  hud.taskNumber = &ui::MakeLabel(canvas, "taskNumber", HudLabels::Get("counter.start"),
                                  {{240, 80}, {0, -22}, {0.5f, 1}}, {.size = 48, .font = FontFace::Mincho});
  hud.fps = &ui::MakeLabel(canvas, "fps", "", {{150, 44}, {-170, -34}, {1, 1}},
                           {.size = 26, .alignment = TextAlignment::Right, .color = Palette::kDimInk});
  hud.mapClose = textures.Sprite("mapClosed");
  hud.mapOpen = textures.Sprite("mapOpen");
  hud.mapButtonImage = &ui::MakePanel(canvas, "mapButton", {{116, 116}, {-28, -24}, {1, 1}}, kIcon, hud.mapClose);
  hud.mapButton = &hud.mapButtonImage->Object();
  hud.mapButton->AddComponent<engine::Button>().targetGraphic = hud.mapButtonImage;
  hud.mapButton->AddComponent<engine::KeyShortcut>(engine::KeyCode::JoystickNorth);
}

// The paper map. The panel's centre is the map's origin, so that the map's coordinates are the local
// positions of what lies on it; the panel is scaled and moved so that the paper stands centred between
// the counter and the screen's foot, clear of the stick's area on either side (the HUD may be mirrored).
void MapPanel(GameHud& hud, SceneObject& canvas, TextureBank& textures, const SchoolMapPicture& picture) {
  const Vec2 reach = glm::max(glm::abs(picture.mapMin), glm::abs(picture.mapMax));
  const float tall = (720 - GameHud::kMapTop - GameHud::kMapFoot) / picture.Size().y;
  const float wide = (1280 - 2 * (GameHud::kStickRight + GameHud::kMapGap)) / picture.Size().x;
  const float scale = std::min(tall, wide);
  const Vec2 paper = picture.Size() * scale;
  const Vec2 paperCentre{0, GameHud::kMapFoot + paper.y * 0.5f - 360};
  Image& panel = ui::MakePanel(canvas, "map", {{2 * reach.x, 2 * reach.y}, paperCentre - picture.Centre() * scale},
                               Color::Clear());
  panel.raycastTarget = false;
  SceneObject& map = panel.Object();
  map.SetLocalScale({scale, scale, 1});
  hud.mapPicture = &Picture(map, "picture", {picture.Size(), picture.Centre()},
                            engine::Sprite::FromTexture(picture.floors.front()), Color::White());
  for (const engine::TextureRef& floor : picture.floors) hud.mapFloors.push_back(engine::Sprite::FromTexture(floor));
  // The storey's name in the paper's upper left corner, at the size of the overlay's other texts.
  const Vec2 nameSize{220, 70}, nameInset{24, 18};
  hud.mapFloorName = &ui::MakeLabel(
      map, "floorName", HudLabels::Get("map.floor1"),
      {nameSize, Vec2(picture.mapMin.x, picture.mapMax.y) +
                     Vec2(nameSize.x / 2 + nameInset.x, -(nameSize.y / 2 + nameInset.y)) / scale},
      {.size = 44, .font = FontFace::Mincho, .alignment = TextAlignment::Left, .color = SchoolMapPicture::kInk});
  hud.mapFloorName->shadow = false;
  hud.mapFloorName->Object().SetLocalScale({1 / scale, 1 / scale, 1});
  const char* ringNames[] = {"taskInMap", "taskInMap2", "taskInMap3"};
  for (int i = 0; i < 3; ++i) {
    const float size = GameHud::kRingSizes[static_cast<std::size_t>(i)];
    hud.taskInMap[static_cast<std::size_t>(i)] =
        &Picture(map, ringNames[i], {{size, size}}, textures.Sprite("taskRing"), Color::White().WithAlpha(0)).Object();
  }
  hud.mapPlayer = &Picture(map, "player", {{34, 34}}, textures.Sprite("playerArrow"), Color::White()).Object();
  hud.truthInMap = &Picture(map, "truthInMap", {{30, 30}}, textures.Sprite("truthMark"), Color::White()).Object();
  hud.truthInMap->SetActive(false);
  map.SetActive(false);
  hud.map = &map;
}

void WorkWidgets(GameHud& hud, SceneObject& canvas, TextureBank& textures) {
  hud.eye =
      &Picture(canvas, "eye", {{150, 100}, {0, -112}, {0.5f, 1}}, textures.Sprite("eye"), Color::White()).Object();
  hud.eye->SetActive(false);

  hud.hand = &IconButton(canvas, "hand", "icon", {{200, 200}, {-70, 70}, {1, 0}}, textures.Sprite("roundButton"),
                         textures.Sprite("hand"), 0.58f);
  hud.hand->Object().AddComponent<engine::KeyShortcut>(engine::KeyCode::JoystickSouth);
  hud.hand->Object().SetActive(false);

  // The ring fills round the middle of the view, where the task is being looked at.
  hud.taskProcess =
      &Picture(canvas, "taskProcess", {{150, 150}}, textures.Sprite("progressRing"), {1, 0.9f, 0.7f, 0.9f});
  hud.taskProcess->type = Image::Type::Filled;
  hud.taskProcess->fillMethod = Image::FillMethod::Radial360;
  hud.taskProcess->fillAmount = 0;
  hud.taskProcess->Object().SetActive(false);
  for (int steps = 1; steps <= 3; ++steps) {
    hud.rings[static_cast<std::size_t>(steps - 1)] = textures.Sprite("ring_" + std::to_string(steps));
  }
  hud.taskOutline = &Picture(canvas, "taskOutline", {{180, 180}}, hud.rings[0], {1, 0.95f, 0.85f, 0.8f});
  hud.taskOutline->Object().SetActive(false);

  hud.middleText =
      &ui::MakeLabel(canvas, "middleText", "", {{1100, 200}, {0, 150}}, {.size = 40, .font = FontFace::Mincho});
  hud.middleText->Object().SetActive(false);
}

void Panels(GameHud& hud, SceneObject& canvas, TextureBank& textures) {
  hud.scaryImage = &ui::MakeCover(canvas, "scaryImage", Color::White());
  hud.scaryImage->sprite = textures.Sprite("scare");
  hud.scaryImage->raycastTarget = false;
  hud.scaryImage->Object().SetActive(false);

  hud.blood = &ui::MakeCover(canvas, "blood", Color::White());
  hud.blood->sprite = textures.Sprite("blood");
  hud.blood->raycastTarget = false;
  hud.blood->Object().SetActive(false);

  SceneObject& gameOver = ui::MakePage(canvas, "gameOver");
  ui::MakeCover(gameOver, "Backdrop", Color{0, 0, 0, 0.55f});
  // The title lies on a dark band across the screen, so that it reads over the blood and whatever the killer's
  // camera shows.
  engine::Image& band = ui::MakePanel(gameOver, "titleBand", {{0, 190}, {0, 120}}, Palette::kPanel);
  band.raycastTarget = false;
  band.Object().GetComponent<engine::RectTransform>()->Anchor({0, 0.5f}, {1, 0.5f});
  ui::MakeLabel(gameOver, "title", HudLabels::Get("gameOver.title"), {{900, 160}, {0, 120}},
                {.size = 96, .font = FontFace::Mincho, .color = Palette::kFreshBlood});
  hud.retry = &ui::MakeButton(gameOver, "retry", HudLabels::Get("gameOver.retry"), {{320, 110}, {-200, -120}}, 40);
  hud.quit = &ui::MakeButton(gameOver, "quit", HudLabels::Get("gameOver.quit"), {{320, 110}, {200, -120}}, 40);
  // Enter or the pad's south button tries again, as a tap does.
  hud.retry->Object().AddComponent<engine::KeyShortcut>(engine::KeyCode::Return);
  hud.retry->Object().AddComponent<engine::KeyShortcut>(engine::KeyCode::JoystickSouth);
  gameOver.SetActive(false);
  hud.gameOver = &gameOver;

  // The night begins in the dark; the director fades this out. It never takes a touch.
  hud.fadeBlackScreen = &ui::MakeCover(canvas, "fadeBlackScreen", Color::Black());
  hud.fadeBlackScreen->raycastTarget = false;

  hud.result = &ui::MakeLabel(canvas, "result", HudLabels::Get("result.text"), {{900, 420}, {0, 60}},
                              {.size = 52, .font = FontFace::Mincho});
  hud.result->Object().SetActive(false);
  hud.tapToContinue =
      &ui::MakeButton(canvas, "tapToContinue", HudLabels::Get("result.continue"), {{440, 110}, {0, 70}, {0.5f, 0}}, 38);
  // Enter or the pad's south button goes on, as a tap does.
  hud.tapToContinue->Object().AddComponent<engine::KeyShortcut>(engine::KeyCode::Return);
  hud.tapToContinue->Object().AddComponent<engine::KeyShortcut>(engine::KeyCode::JoystickSouth);
  hud.tapToContinue->Object().SetActive(false);
}

}  // namespace

GameHud GameHud::Build(engine::Scene& scene, TextureBank& textures, const SchoolMapPicture& mapPicture) {
  GameHud hud;
  SceneObject& canvas = ui::MakeCanvas(scene, "Canvas");
  hud.canvas = &canvas;
  LookField(hud, canvas);
  // The map lies under the controls: the stick still walks and the counter still reads while it is open.
  MapPanel(hud, canvas, textures, mapPicture);
  Controls(hud, canvas, textures);
  WorkWidgets(hud, canvas, textures);
  Panels(hud, canvas, textures);
  return hud;
}

}  // namespace content
