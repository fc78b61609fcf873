#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// The open map shows the plan of the storey the player stands on and names it. On the map panel: it
// works only while the map is open.
class MapFloor : public engine::Component {
 public:
  // World units between one storey's floor and the next; the ground floor is at height 0.
  static constexpr float kStoreyHeight = 4;

  // Set by the scene's content.
  engine::Handle<engine::SceneObject> playerCamera;
  engine::Handle<engine::Image> picture;
  engine::Handle<engine::Text> floorName;
  std::vector<engine::SpriteRef> floorPictures;  // the ground floor first
  std::vector<std::string> floorNames;           // as many as floorPictures

  void Update() override;
  // The storey of a world height: a camera above a floor (but below the next) counts as on it; heights
  // off the plan's storeys count as the nearest.
  static int StoreyAt(float height, int storeys);
};

}  // namespace game
