#pragma once

#include "engine/scene/SceneObject.h"

namespace game {
class Captions;
}

namespace content {

// The captions' five places on the game canvas ("captions/left", "right", "ahead", "behind",
// "around"): at the left and right edges above the thumbs' controls, under the counter, and above the
// foot of the screen for what is behind or all around. Build them before the option pages.
void BuildCaptionSlots(engine::SceneObject& canvas, game::Captions& captions);

}  // namespace content
