/*
 * Matches the map's picture and storey name to the camera's height each frame, writing them only
 * when they differ from what is shown.
 */
#include "game/tasks/MapFloor.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

int MapFloor::StoreyAt(float height, int storeys) {
  // With 3 storeys, 3.9 gives 0, 4.0 gives 1, 13 is cut from 3 to 2, and -0.5 is raised from -1 to
  // 0.
  return std::clamp(static_cast<int>(std::floor(height / kStoreyHeight)), 0, std::max(0, storeys - 1));
}

void MapFloor::Update() {
  if (!playerCamera || !picture || floorPictures.empty()) return;
  const int storey = StoreyAt(playerCamera->Position().y, static_cast<int>(floorPictures.size()));
  const auto index = static_cast<std::size_t>(storey);
  if (picture->sprite != floorPictures[index]) picture->sprite = floorPictures[index];
  if (floorName && index < floorNames.size() && floorName->text != floorNames[index]) {
    floorName->text = floorNames[index];
  }
}

}  // namespace game
