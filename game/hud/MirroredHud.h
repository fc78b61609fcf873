#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The left-handed HUD: the widgets it holds are mirrored left for right (the stick under the right
// thumb, the hand button under the left, the option and map buttons swapped), from their right-handed
// places as the scene laid them out.
class MirroredHud : public engine::Component {
 public:
  // Editor references.
  std::vector<engine::Handle<engine::RectTransform>> mirrored;

  void Start() override;
  void Apply(bool leftHanded);

 private:
  struct Placement {
    engine::Vec2 anchorMin, anchorMax, pivot, position;
  };
  std::vector<Placement> rightHanded_;
};

}  // namespace game
