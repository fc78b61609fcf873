#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Where the world is heard from; sits on the active camera.
class AudioListener : public Component {};

}  // namespace engine
