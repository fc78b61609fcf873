#pragma once

#include "engine/scene/Scene.h"

namespace content {

// "Ending": the epilogue's text and the second text on black, the glass crack "crack" and the ending
// music "BGM", which waits quietly until the crack.
void BuildEndingScene(engine::Scene& scene);

}  // namespace content
