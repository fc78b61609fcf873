#pragma once

#include "engine/scene/SceneObject.h"

namespace game {
class Captions;
}

namespace content {

// The captions' five places on the game canvas ("captions/left", "right", "ahead", "behind",
// "around"): at the left and right edges above the thumbs' controls, and in a band at the foot of the
// screen between the stick and the hand, clear of the middle where a threat's face is seen. Build them
// before the option pages.
void BuildCaptionSlots(engine::SceneObject& canvas, game::Captions& captions);

}  // namespace content
