#pragma once

#include "content/textures/Painter.h"

namespace content {

enum class IconShape {
  Tile,      // a rounded tile on a clear ground, for menus and a window's title bar
  Maskable,  // the whole square painted and the picture inside its middle 80 %, which every launcher's mask
             // (circle, squircle, rounded square) keeps: a web app's "maskable" icon
};

// The game's icon, square, at any size from 16 pixels up: the title's tall figure standing under its lamp
// in the dark. Drawn, not scaled, so that the small sizes stay crisp.
Painter PaintGameIcon(int size, IconShape shape = IconShape::Tile);

}  // namespace content
