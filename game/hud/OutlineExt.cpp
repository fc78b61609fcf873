#include "game/hud/OutlineExt.h"

void OutlineExt::SetOpacity(engine::Outline& outline, float alpha) { outline.frontColor.a = alpha; }
