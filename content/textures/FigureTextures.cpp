#include "content/textures/FigureTextures.h"

#include <algorithm>
#include <cmath>

#include "content/textures/DrawRandom.h"
#include "content/textures/Painter.h"
#include "content/textures/Tint.h"
#include "content/textures/ValueNoise.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;

// Skin wrapped round a head, `kW` wide for the whole way round and `kH` from chin to crown.
constexpr int kW = 256;
constexpr int kH = 128;
constexpr float kFront = kW * 0.5f;

void PaintSkin(Painter& p, Color skin, std::uint32_t seed) {
  const ValueNoise noise(seed);
  p.Shade([&](float x, float y, Color) {
    const float blotch = noise.Fractal(x / 18, y / 18, 3);
    return Tint::Scale(skin, 0.85f + 0.22f * blotch);
  });
}

// Sockets shadowed round a pair of eyes `gap` apart at height `y` (pixels from the top).
void PaintSockets(Painter& p, float y, float gap, Vec2 size, float depth) {
  for (const float side : {-1.0f, 1.0f}) {
    const Vec2 at{kFront + side * gap * 0.5f, y};
    p.Ellipse(at, size * 1.5f, Color{0.1f, 0.07f, 0.07f, depth * 0.35f}, size.x * 0.8f);
    p.Ellipse(at, size, Color{0.06f, 0.04f, 0.04f, depth}, size.x * 0.35f);
  }
}

// Black hair over the crown and the back of the head, with a ragged hairline that comes down to `front`
// over the face and `back` behind (shares of the height from the crown).
void PaintHair(Painter& p, float front, float back, std::uint32_t seed) {
  const ValueNoise noise(seed);
  p.Shade([&](float x, float y, Color under) {
    const float fromFront = std::abs(x - kFront) / kFront;  // 0 at the face, 1 at the back
    const float hairline = kH * (front + (back - front) * fromFront * fromFront) + 6 * noise.At(x / 6, 0);
    const float cover = std::clamp((hairline - y) / 4, 0.0f, 1.0f);
    const Color hair = Tint::Scale(Color{0.05f, 0.045f, 0.04f, 1}, 0.7f + 0.5f * noise.At(x / 2, y / 9));
    return Tint::Mix(under, hair, cover);
  });
}

}  // namespace

engine::TextureRef FigureTextures::CoatCloth() {
  constexpr int kS = 128;
  Painter p(kS, kS);
  const ValueNoise noise(900);
  p.Shade([&](float x, float y, Color) {
    const float weave = 0.92f + 0.08f * ((static_cast<int>(x) / 2 + static_cast<int>(y) / 2) % 2);
    const float folds = 0.8f + 0.2f * std::sin(x * 0.3f + 3 * noise.At(x / 20, y / 40));
    const float wear = noise.Fractal(x / 10, y / 10, 4);
    return Tint::Scale(Color{0.2f, 0.18f, 0.17f, 1}, weave * folds * (0.75f + 0.45f * wear));
  });
  return p.Finish("coatCloth", true);
}

engine::TextureRef FigureTextures::PaleFace() {
  Painter p(kW, kH);
  PaintSkin(p, {0.82f, 0.8f, 0.76f, 1}, 910);
  PaintSockets(p, kH * 0.5f, 22, {7, 5}, 0.95f);
  // A pinpoint of wet light in each socket: it is looking at you.
  for (const float side : {-1.0f, 1.0f}) p.Disc({kFront + side * 11, kH * 0.5f}, 1.2f, Color{0.9f, 0.88f, 0.8f, 1});
  // Cheeks fallen in under the eyes, a long nose's shadow, a thin lipless mouth.
  for (const float side : {-1.0f, 1.0f})
    p.Ellipse({kFront + side * 18, kH * 0.62f}, {6, 10}, Color{0.3f, 0.26f, 0.25f, 0.3f}, 6);
  p.Line({kFront + 2, kH * 0.52f}, {kFront + 3, kH * 0.64f}, 3, Color{0.3f, 0.26f, 0.25f, 0.4f});
  p.Line({kFront - 10, kH * 0.7f}, {kFront + 10, kH * 0.71f}, 2, Color{0.15f, 0.08f, 0.08f, 0.85f});
  PaintHair(p, 0.22f, 0.77f, 911);
  return p.Finish("paleFace");
}

engine::TextureRef FigureTextures::GirlFace() {
  Painter p(kW, kH);
  PaintSkin(p, {0.84f, 0.86f, 0.9f, 1}, 920);
  PaintSockets(p, kH * 0.52f, 24, {7, 7}, 1.0f);
  for (const float side : {-1.0f, 1.0f}) p.Disc({kFront + side * 12, kH * 0.52f}, 1.0f, Color{0.8f, 0.8f, 0.85f, 1});
  // Grey lips and a dark trickle from one eye.
  p.Ellipse({kFront, kH * 0.71f}, {6, 2}, Color{0.35f, 0.3f, 0.35f, 0.8f}, 1.5f);
  p.Line({kFront - 13, kH * 0.56f}, {kFront - 15, kH * 0.72f}, 1.5f, Color{0.2f, 0.03f, 0.03f, 0.8f});
  // A heavy fringe down to the brows; the long hair itself hangs from the head as strands.
  PaintHair(p, 0.4f, 1.0f, 921);
  return p.Finish("girlFace");
}

engine::TextureRef FigureTextures::BlankFace() {
  Painter p(kW, kH);
  PaintSkin(p, {0.55f, 0.56f, 0.56f, 1}, 930);
  PaintSockets(p, kH * 0.5f, 26, {10, 6}, 0.55f);
  return p.Finish("blankFace");
}

engine::TextureRef FigureTextures::GreySkin() {
  constexpr int kS = 64;
  Painter p(kS, kS);
  PaintSkin(p, {0.5f, 0.51f, 0.5f, 1}, 940);
  const ValueNoise veins(941);
  p.Shade([&](float x, float y, Color under) {
    const float v = std::abs(veins.Fractal(x / 10, y / 30, 3) - 0.5f);
    return Tint::Mix(under, Color{0.25f, 0.27f, 0.3f, 1}, v < 0.03f ? 0.4f : 0);
  });
  return p.Finish("greySkin", true);
}

engine::TextureRef FigureTextures::StarvedTorso() {
  constexpr int kS = 128;
  Painter p(kS, kS);
  PaintSkin(p, {0.5f, 0.51f, 0.5f, 1}, 945);
  const Color shadow{0.12f, 0.12f, 0.14f, 0.55f};
  // The torso's picture runs from the hips (bottom) to the neck (top); the ribs lie in its middle.
  for (int rib = 0; rib < 6; ++rib) {
    const float y = kS * (0.3f + 0.065f * static_cast<float>(rib));
    for (const float side : {-1.0f, 1.0f}) {
      // Each rib curves down and away from the breastbone.
      p.Stroke({{kS * 0.5f + side * 5, y}, {kS * 0.5f + side * 20, y + 5}, {kS * 0.5f + side * 38, y + 14}},
               Brush{.width = 3.5f, .color = shadow, .bristles = 0, .dryness = 0, .softness = 2.5f});
    }
  }
  p.Ellipse({kS * 0.5f, kS * 0.72f}, {14, 10}, Color{0.1f, 0.1f, 0.12f, 0.35f}, 10);  // the hollow belly
  for (float y = kS * 0.1f; y < kS * 0.85f; y += 9) {
    for (const float x : {2.0f, kS - 2.0f}) p.Disc({x, y}, 2.5f, Color{0.75f, 0.75f, 0.74f, 0.6f}, 1.5f);
  }
  return p.Finish("starvedTorso");
}

engine::TextureRef FigureTextures::Hair() {
  constexpr int kS = 128;
  Painter p(kS, kS);
  const ValueNoise noise(950);
  p.Shade([&](float x, float y, Color) {
    const float strand = noise.At(x / 1.5f, y / 60);
    const float clump = noise.At(x / 8, y / 90);
    const float sheen = std::pow(noise.At(x / 5, y / 12), 4.0f) * 0.5f;
    return Tint::Scale(Color{0.04f, 0.035f, 0.035f, 1}, 0.6f + 0.6f * strand * clump + sheen);
  });
  return p.Finish("hair", true);
}

engine::TextureRef FigureTextures::DressCloth() {
  constexpr int kS = 128;
  Painter p(kS, kS);
  const ValueNoise noise(960);
  p.Shade([&](float x, float y, Color) {
    const float grime = noise.Fractal(x / 14, y / 14, 4);
    const float hem = std::clamp((y - kS * 0.6f) / (kS * 0.4f), 0.0f, 1.0f);  // dirtier toward the hem
    const float folds = 0.88f + 0.12f * std::sin(x * 0.35f + 2 * noise.At(x / 16, y / 30));
    const Color cloth = Tint::Scale(Color{0.86f, 0.85f, 0.8f, 1}, folds * (1 - 0.35f * grime * (0.5f + hem)));
    return Tint::Mix(cloth, Color{0.35f, 0.3f, 0.24f, 1}, hem * hem * grime * 0.8f);
  });
  DrawRandom r(961);
  for (int i = 0; i < 5; ++i) {
    const Vec2 at{r.Range(10.0f, 118.0f), r.Range(70.0f, 124.0f)};
    p.Spatter(at, 8, 10, 3, Color{0.35f, 0.06f, 0.05f, 0.7f}, 962u + static_cast<unsigned>(i));
  }
  return p.Finish("dressCloth", true);
}

engine::TextureRef FigureTextures::Rope() {
  constexpr int kS = 64;
  Painter p(kS, kS);
  const ValueNoise noise(970);
  p.Shade([&](float x, float y, Color) {
    // Strands twisted round the rope: diagonal bands.
    const float twist = 0.5f + 0.5f * std::sin((x + y) * 0.4f);
    const float fibre = noise.At(x / 2, y / 2);
    return Tint::Scale(Color{0.52f, 0.43f, 0.3f, 1}, 0.55f + 0.35f * twist + 0.2f * fibre);
  });
  return p.Finish("rope", true);
}

}  // namespace content
