/*
 * Writes only the alpha channel of an image's colour.
 */
#include "game/hud/ImageExt.h"

namespace game {

void ImageExt::SetOpacity(engine::Image& image, float alpha) { image.color.a = alpha; }

}  // namespace game
