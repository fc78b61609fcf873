#include "game/hud/SpriteRendererExt.h"

void SpriteRendererExt::SetOpacity(engine::SpriteRenderer& renderer, float alpha) { renderer.color.a = alpha; }
