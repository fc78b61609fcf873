#include "game/hud/ImageExt.h"

void ImageExt::SetOpacity(engine::Image& image, float alpha) { image.color.a = alpha; }
