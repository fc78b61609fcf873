/*
 * Writes only the alpha channel of a sprite renderer's colour.
 */
#include "game/hud/SpriteRendererExt.h"

namespace game {

void SpriteRendererExt::SetOpacity(engine::SpriteRenderer& renderer, float alpha) { renderer.color.a = alpha; }

}  // namespace game
