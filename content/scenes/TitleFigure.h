#pragma once

#include <span>

#include "engine/core/Math.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace content {

// One box of the figure, in metres from its feet, facing the viewer. A limb hangs from `place`, the joint it
// swings on; the other parts are centred there.
struct TitleFigurePart {
  const char* name;
  engine::Vec3 place;
  engine::Vec3 size;
  engine::Vec3 tilt;  // degrees
  bool limb;
};

// The figure's shape: the walking figure below and the game's icon are both made of it.
std::span<const TitleFigurePart> TitleFigureParts();

// The tall figure that walks in the dark behind the title menu: "StrangeGuy", a few boxes with an
// Animator whose state "HumanoidWalk" swings its limbs ("Idle" holds it still).
engine::SceneObject& BuildTitleFigure(engine::Scene& scene);

}  // namespace content
