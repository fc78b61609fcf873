#pragma once

#include <string_view>

#include "content/school/SchoolSurface.h"
#include "engine/render/Material.h"

namespace content {

class TextureBank;

// How each kind of the school's surfaces is drawn: a painted picture under a tint that sets how bright
// it comes out in the flashlight.
engine::Material SchoolMaterial(SchoolSurface surface, TextureBank& textures);
// The dressing's pictures (furniture, the walls' lower band, the steps), by their texture bank names.
engine::Material DressingMaterial(std::string_view texture, TextureBank& textures);
// The exit door's leaf, the trap field's goal and the flood.
engine::Material ExitDoorMaterial();
engine::Material TrapGoalMaterial();
engine::Material FloodMaterial();

}  // namespace content
