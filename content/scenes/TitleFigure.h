#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace content {

// The tall figure that walks in the dark behind the title menu: "StrangeGuy", a few boxes with an
// Animator whose state "HumanoidWalk" swings its limbs ("Idle" holds it still).
engine::SceneObject& BuildTitleFigure(engine::Scene& scene);

}  // namespace content
