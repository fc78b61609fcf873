#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Marks a widget that only makes sense under a finger (the joystick, the look field): with PC
// controls it and its children are neither drawn nor hit, though they stay in the scene.
class TouchOnly : public Component {};

}  // namespace engine
