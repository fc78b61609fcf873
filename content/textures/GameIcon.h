#pragma once

#include "content/textures/Painter.h"

namespace content {

// The game's icon, square, at any size from 16 pixels up: the title's tall figure standing under its lamp
// in the dark, on a rounded tile. Drawn, not scaled, so that the small sizes stay crisp.
Painter PaintGameIcon(int size);

}  // namespace content
