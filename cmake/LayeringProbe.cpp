// Compiled with the engine's include root only: the game's header must not be found.
#include "engine/scene/Component.h"
#include "game/night/LevelManager.h"
