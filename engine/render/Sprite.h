/*
 * Describes a rectangle of a shared texture in uv units, so the picture's pixel size is worked out
 * on demand from the texture's dimensions.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A picture cut from a texture: its uv rectangle and its size in pixels.
struct Sprite {
  std::string name;
  TextureRef texture;
  Vec2 uvMin{0, 0};
  Vec2 uvMax{1, 1};
  float pixelsPerUnit = 100;

  Vec2 PixelSize() const {
    if (!texture) return Vec2(0);
    // A uv span of 0.25 to 0.75 across a 256-texel width gives 128.
    return {(uvMax.x - uvMin.x) * texture->width, (uvMax.y - uvMin.y) * texture->height};
  }
  static std::shared_ptr<const Sprite> FromTexture(TextureRef texture, float pixelsPerUnit = 100);
};

using SpriteRef = std::shared_ptr<const Sprite>;

inline std::shared_ptr<const Sprite> Sprite::FromTexture(TextureRef texture, float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>();
  // The name is read before the texture reference is moved from.
  sprite->name = texture ? texture->name : std::string();
  sprite->texture = std::move(texture);
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

}  // namespace engine
