#pragma once

#include "content/school/SchoolSurface.h"
#include "engine/render/Material.h"

namespace content {

// How each kind of the school's surfaces is drawn.
engine::Material SchoolMaterial(SchoolSurface surface);
// The exit door's leaf, the trap field's goal and the flood.
engine::Material ExitDoorMaterial();
engine::Material TrapGoalMaterial();
engine::Material FloodMaterial();

}  // namespace content
