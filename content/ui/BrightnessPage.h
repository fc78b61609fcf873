#pragma once

#include "engine/scene/SceneObject.h"

namespace game {
class BrightnessCheck;
}

namespace content::ui {

// Builds the brightness check's page ("brightnessCheck": a heading, the dark symbol on black, a line
// of instructions, the slider with its value, 決定 and スキップ) over everything on the canvas, hidden.
void BuildBrightnessPage(engine::SceneObject& canvas, game::BrightnessCheck& check);

}  // namespace content::ui
