#pragma once

#include <array>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "game/tasks/Map.h"

namespace engine {
class Button;
class Image;
class Joystick;
class Text;
class TouchField;
}  // namespace engine

namespace content {

struct SchoolMapPicture;
class TextureBank;

// The game scene's overlay canvas, laid out for a landscape phone held in both hands: the stick under the
// left thumb, the hand button under the right, the option and map buttons in the top corners, the counter
// between them. From the back to the front:
//   "touchfield" (the look field, the whole screen), "map" (the paper map with "picture", "floorName", the three rings
//   "taskInMap", "taskInMap2", "taskInMap3", the "player" arrow and the "truthInMap" mark), "joystick" with
//   "Background" and "Background/Handle", "optionButton" with "Image", "taskNumber", "fps", "mapButton",
//   "eye", "hand", "taskProcess" with "taskOutline" around it, "middleText", "scaryImage", "blood",
//   "gameOver" with "retry" and "quit", "fadeBlackScreen", "result" and "tapToContinue". The option pages
//   (content::ui::BuildOptionPages) go on top of these.
// Shown at first: the controls, the counter, the rings on the closed map, the black screen. The joystick and
// the look field are TouchOnly: under PC controls they are neither drawn nor touched.
struct GameHud {
  engine::SceneObject* canvas = nullptr;
  engine::SceneObject* touchfield = nullptr;
  engine::TouchField* touchField = nullptr;
  engine::SceneObject* joystick = nullptr;
  engine::Joystick* variableJoystick = nullptr;
  engine::Button* optionButton = nullptr;
  engine::Text* taskNumber = nullptr;
  engine::Text* fps = nullptr;
  engine::SceneObject* mapButton = nullptr;
  engine::Image* mapButtonImage = nullptr;
  engine::SpriteRef mapClose;
  engine::SpriteRef mapOpen;
  engine::SceneObject* map = nullptr;
  engine::Image* mapPicture = nullptr;
  std::vector<engine::SpriteRef> mapFloors;  // the plan of each storey, the ground floor first
  engine::Text* mapFloorName = nullptr;
  engine::SceneObject* mapPlayer = nullptr;
  std::array<engine::SceneObject*, 3> taskInMap{};
  engine::SceneObject* truthInMap = nullptr;
  engine::SceneObject* eye = nullptr;
  engine::Button* hand = nullptr;
  engine::Image* taskProcess = nullptr;
  engine::Image* taskOutline = nullptr;
  std::array<engine::SpriteRef, 3> rings;  // the outline for tasks of 1, 2 and 3 steps
  engine::Text* middleText = nullptr;
  engine::Image* scaryImage = nullptr;
  engine::Image* blood = nullptr;
  engine::SceneObject* gameOver = nullptr;
  engine::Button* retry = nullptr;
  engine::Button* quit = nullptr;
  engine::Image* fadeBlackScreen = nullptr;
  engine::Text* result = nullptr;
  engine::Button* tapToContinue = nullptr;

  // The stick's area from the lower left corner, and where the open map's paper may lie: below the
  // counter, above the foot, right of the stick.
  static constexpr float kStickArea = 340;
  static constexpr float kStickRight = 30 + kStickArea;
  static constexpr float kMapTop = 112;
  static constexpr float kMapFoot = 12;
  static constexpr float kMapGap = 16;

  // Sizes on the map panel: each ring encloses the true place wherever its offset put it.
  static constexpr std::array<float, 3> kRingSizes{300, 160, 110};
  // How far on the map panel a ring's edge can lie from its task: the first ring's offset and half its size.
  static constexpr float kRingReach = game::Map::kTaskNoise + kRingSizes[0] / 2;

  static GameHud Build(engine::Scene& scene, TextureBank& textures, const SchoolMapPicture& mapPicture);
};

}  // namespace content
