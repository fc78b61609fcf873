#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace game {
class ComfortOptions;
class MirroredHud;
class Option;
}  // namespace game

namespace content::ui {

// Builds the options' second page ("comfort": captions, the hand as a toggle, the left-handed HUD, the
// inverted look, the field of view, the frame cap, softer scares and the brightness check), each with a
// line that says what it does, and the button on the options page that opens it. Build it after the
// option pages.
void BuildComfortPage(engine::SceneObject& canvas, game::ComfortOptions& comfort, game::Option& option,
                      engine::Camera* playerCamera, game::MirroredHud* hud);

}  // namespace content::ui
