/*
 * Writes only the alpha channel of a text's colour.
 */
#include "game/hud/TextExt.h"

namespace game {

void TextExt::SetOpacity(engine::Text& text, float alpha) { text.color.a = alpha; }

}  // namespace game
