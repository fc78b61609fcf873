#include "content/ui/Icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace content {

namespace {

// Signed distance to a rounded box centred at c with half size h and corner radius r.
float RoundedBox(engine::Vec2 p, engine::Vec2 c, engine::Vec2 h, float r) {
  const engine::Vec2 q = glm::abs(p - c) - h + engine::Vec2(r);
  // The first term measures outside the box and the second inside it. At the centre of an ear cup,
  // q is (-3, -14), so the result is -3 - 8 = -11: the nearest side is 11 away.
  return glm::length(glm::max(q, engine::Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// White where the signed distance is below zero, with one pixel of smoothing, on a clear square.
engine::SpriteRef Shape(const char* name, int size, const std::function<float(engine::Vec2)>& distance) {
  auto texture = std::make_shared<engine::Texture>(name, size, size, engine::Color::Clear());
  texture->repeat = false;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float coverage =
          std::clamp(0.5f - distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), 0.0f, 1.0f);
      if (coverage > 0) texture->SetPixel(x, y, engine::Color::White().WithAlpha(coverage));
    }
  }
  return engine::Sprite::FromTexture(texture);
}

}  // namespace

engine::SpriteRef Icons::Headphones() {
  constexpr int kSize = 128;
  auto texture = std::make_shared<engine::Texture>("headphones", kSize, kSize, engine::Color::Clear());
  texture->repeat = false;
  // Rows count upwards here. The cups are centred at 44 and reach up to 66, past the band's ends
  // at 58, so the pieces join.
  const engine::Vec2 centre(64, 58);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const engine::Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // The band: the upper half of a ring.
      float distance = p.y >= centre.y ? std::abs(glm::length(p - centre) - 44.0f) - 5.0f : 1e9f;
      // The two ear cups.
      distance = std::min(distance, RoundedBox(p, {centre.x - 44, 44}, {11, 22}, 8));
      distance = std::min(distance, RoundedBox(p, {centre.x + 44, 44}, {11, 22}, 8));
      // A pixel centre right on the edge gets half coverage; half a pixel further in gets full,
      // half a pixel further out none.
      const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);  // one pixel of smoothing
      if (coverage > 0) texture->SetPixel(x, y, engine::Color::White().WithAlpha(coverage));
    }
  }
  return engine::Sprite::FromTexture(texture);
}

engine::SpriteRef Icons::Phone() {
  return Shape("phone", 160, [](engine::Vec2 p) {
    const engine::Vec2 centre(80, 80);
    // The body's outline and the home dot near its lower end.
    const float outline = std::abs(RoundedBox(p, centre, {40, 72}, 12)) - 4.5f;
    return std::min(outline, glm::length(p - centre - engine::Vec2(0, -58)) - 5);
  });
}

engine::SpriteRef Icons::TurnArrow() {
  return Shape("turnArrow", 256, [](engine::Vec2 p) {
    const engine::Vec2 centre(128, 128);
    constexpr float kRadius = 116;
    constexpr float kFrom = glm::radians(150.0f);
    constexpr float kTo = glm::radians(45.0f);
    const engine::Vec2 fromCentre = p - centre;
    const float angle = std::atan2(fromCentre.y, fromCentre.x);
    float distance = angle <= kFrom && angle >= kTo ? std::abs(glm::length(fromCentre) - kRadius) - 4 : 1e9f;
    // The head at the clockwise end, pointing on along the circle.
    const engine::Vec2 tip = centre + kRadius * engine::Vec2(std::cos(kTo), std::sin(kTo));
    const engine::Vec2 ahead(std::sin(kTo), -std::cos(kTo));
    const engine::Vec2 fromTip = p - tip;
    const float forward = glm::dot(fromTip, ahead);
    const float side = std::abs(glm::dot(fromTip, engine::Vec2(-ahead.y, ahead.x)));
    const float head = std::max({side - (18 - forward) * 0.75f, -forward - 4, forward - 18});
    return std::min(distance, head);
  });
}

engine::SpriteRef Icons::Glow() {
  constexpr int kSize = 64;
  auto texture = std::make_shared<engine::Texture>("glow", kSize, kSize, engine::Color::Clear());
  texture->repeat = false;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const engine::Vec2 p((x + 0.5f) / kSize * 2 - 1, (y + 0.5f) / kSize * 2 - 1);
      const float falloff = std::max(0.0f, 1 - glm::length(p));
      // Squared for a softer fall: halfway to the rim the alpha is 0.25. The corners lie beyond
      // distance 1 and stay clear.
      texture->SetPixel(x, y, engine::Color::White().WithAlpha(falloff * falloff));
    }
  }
  return engine::Sprite::FromTexture(texture);
}

}  // namespace content
