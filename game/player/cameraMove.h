#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/TouchField.h"

namespace engine {
class ReferenceList;
}  // namespace engine

namespace game {

// Turns the player's camera by the finger drag on the look field, scaled by the sensitivity. Nothing
// limits the pitch. A swipe across the same share of the screen turns the view as far at any frame
// rate and on any screen: as far as the sensitivity's numbers were tuned for at 60 frames a second on
// a 720-pixel-high screen.
class cameraMove : public engine::Component {
 public:
  static constexpr float kReferenceFrameTime = 1.0f / 60.0f;
  static constexpr float kReferenceHeight = 720;

  void DeclareReferences(engine::ReferenceList& references) const override;
  engine::Handle<engine::TouchField> touchField;

  // The turn in degrees per pixel dragged.
  static float DegreesPerPixel(float sensi, int screenHeight);

  void Update() override;
};

}  // namespace game
