#pragma once

#include "engine/scene/SceneObject.h"

namespace game {
class NightPause;
}

namespace content {

// The overlay the night shows while it is paused for the player being away: 「一時停止中」 over the
// dimmed screen, a tap anywhere (or Enter, or the pad's south button) goes on. Build it last
// on the canvas, so that it covers the option pages too. It starts hidden.
engine::SceneObject& BuildPauseOverlay(engine::SceneObject& canvas, game::NightPause& pause);

}  // namespace content
