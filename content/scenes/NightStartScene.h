#pragma once

#include "engine/scene/Scene.h"

namespace content {

// "NightStart": the day heading, the night's story page, the three instruction pages of the first
// night with their arrows, the start button, a lamp glow that flickers as the night starts, and the
// fade cover; the page-turn sound "pageMekuri" and the start sound "Sounds/start".
void BuildNightStartScene(engine::Scene& scene);

}  // namespace content
