#pragma once

#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"

namespace game {
class FpsSetting;
class Option;
}  // namespace game

namespace content::ui {

// Builds the options page ("option") and the return-to-title page ("goTotitle") on the game scene's
// canvas, with their click sound, and wires every control to `option`. The player's light and the
// frame-rate counter belong to the caller's scene and are handed over as they are. The HUD's own
// option button opens the page with option.ShowOptionPage(Option::kOptions). Build them after the HUD
// so that they cover it.
void BuildOptionPages(engine::SceneObject& canvas, game::Option& option, engine::Light* playersLight,
                      game::FpsSetting* fps);

}  // namespace content::ui
