/*
 * Records the widgets' right-handed placements once at start, then lays them out from that record,
 * mirrored or as they were.
 */
#include "game/hud/MirroredHud.h"

#include "game/progress/CrossScenesInformation.h"

namespace game {

void MirroredHud::Start() {
  rightHanded_.clear();
  for (const auto& rect : mirrored) {
    // An empty handle still gets an entry, so both lists share their indices.
    rightHanded_.push_back(rect ? Placement{rect->anchorMin, rect->anchorMax, rect->pivot, rect->AnchoredPosition()}
                                : Placement{});
  }
  Apply(CrossScenesInformation::settings.leftHanded);
}

void MirroredHud::Apply(bool leftHanded) {
  for (std::size_t i = 0; i < mirrored.size() && i < rightHanded_.size(); ++i) {
    engine::RectTransform* rect = mirrored[i].Get();
    if (!rect) continue;
    // Starting from the record, not the current place, keeps repeated calls from flipping back.
    Placement place = rightHanded_[i];
    if (leftHanded) {
      // The anchors trade places so that min stays below max: 0.7 to 0.9 becomes 0.1 to 0.3.
      place = {{1 - place.anchorMax.x, place.anchorMin.y},
               {1 - place.anchorMin.x, place.anchorMax.y},
               {1 - place.pivot.x, place.pivot.y},
               {-place.position.x, place.position.y}};
    }
    rect->anchorMin = place.anchorMin;
    rect->anchorMax = place.anchorMax;
    rect->pivot = place.pivot;
    rect->SetAnchoredPosition(place.position);
  }
}

}  // namespace game
