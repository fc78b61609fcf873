/*
 * Writes only the alpha channel of an outline's front colour.
 */
#include "game/hud/OutlineExt.h"

namespace game {

void OutlineExt::SetOpacity(engine::Outline& outline, float alpha) { outline.frontColor.a = alpha; }

}  // namespace game
