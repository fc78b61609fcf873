#pragma once

#include "engine/scene/Scene.h"

namespace content {

// "Game": the school at night, the player with the carried light, the night director's object (LevelManager,
// TaskPlacer, Map, GameUI, Option, FpsSetting) with every reference set, the story's props under
// "specialObjects", the goal, the sounds under "sounds", the pre-placed distribution stacks and the overlay.
void BuildGameScene(engine::Scene& scene);

}  // namespace content
