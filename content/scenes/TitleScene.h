#pragma once

#include "engine/scene/Scene.h"

namespace content {

// "Title": the walking figure in the dark, the sound notice, the main menu and its pages, the
// confirmation before a new game, the fade cover, the title music and the piano.
void BuildTitleScene(engine::Scene& scene);

}  // namespace content
