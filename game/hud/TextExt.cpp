#include "game/hud/TextExt.h"

void TextExt::SetOpacity(engine::Text& text, float alpha) { text.color.a = alpha; }
