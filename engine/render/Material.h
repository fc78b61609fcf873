#pragma once

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// How a surface is drawn: lit by the scene's lights and ambient colour unless unlit.
struct Material {
  Color color = Color::White();
  TextureRef texture;
  Color emission = Color::Black();  // added after lighting, for things that glow in the dark
  bool unlit = false;
  bool transparent = false;  // alpha-blended, drawn after the opaque surfaces
  bool doubleSided = false;
  float specular = 0.1f;
  bool liquid = false;  // a standing liquid's surface (the flood): rippled and glossy under the light
};

}  // namespace engine
