#include "content/textures/GameIcon.h"

#include <algorithm>
#include <cmath>

#include "content/scenes/TitleFigure.h"
#include "content/ui/Palette.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;

constexpr float kCornerRadius = 0.19f;  // of the tile's side
constexpr float kFeetY = 0.87f;         // where the figure stands, from the top
constexpr float kFigureHeight = 0.68f;  // of the tile's side, from the feet to the top of the head
constexpr float kFigureTop = 2.3f;      // metres: the top of the figure's hung head
constexpr Vec2 kLamp{0.5f, -0.12f};
constexpr float kBeamHalfAngle = 0.36f;  // radians
constexpr Color kLampLight{0.62f, 0.68f, 0.85f, 1};
constexpr Color kSilhouette{0.015f, 0.015f, 0.02f, 1};

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Signed distance in pixels from a rounded square filling the picture; negative inside.
float TileDistance(Vec2 p, float size) {
  const float radius = kCornerRadius * size;
  const Vec2 half(size * 0.5f - radius);
  const Vec2 q = glm::abs(p - Vec2(size * 0.5f)) - half;
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// The dark school at night, the lamp's beam falling on the floor where the figure stands, and the faint red
// of the coming dawn at the foot of the tile.
Color Backdrop(Vec2 uv) {
  Color ground = Mix({0.05f, 0.055f, 0.08f, 1}, Palette::kNight, uv.y);
  const Vec2 fromLamp = uv - kLamp;
  const float angle = std::abs(std::atan2(fromLamp.x, fromLamp.y));
  const float beam = (1 - Smooth(kBeamHalfAngle * 0.55f, kBeamHalfAngle, angle)) * Smooth(-0.1f, 0.9f, uv.y);
  const Vec2 pool = (uv - Vec2(0.5f, kFeetY)) / Vec2(0.34f, 0.07f);
  const float floorLight = 1 - Smooth(0.3f, 1.0f, glm::length(pool));
  ground = Mix(ground, kLampLight, std::min(0.5f * beam + 0.5f * floorLight, 0.8f));
  return Mix(ground, Palette::kBlood, 0.45f * Smooth(0.86f, 1.0f, uv.y));
}

// How much of the pixel at `p` one box of the figure covers: the box seen from the front, turned by its roll
// and shortened by its pitch, at least `minWidth` pixels wide so that the thin limbs survive at 16 pixels.
float BoxCoverage(Vec2 p, const TitleFigurePart& part, float scale, float minWidth) {
  const float pitch = glm::radians(part.tilt.x);
  const float roll = glm::radians(part.tilt.z);
  const float height = part.size.y * std::cos(pitch) + part.size.z * std::abs(std::sin(pitch));
  const Vec2 halfSize(std::max(part.size.x * scale, minWidth) * 0.5f, height * scale * 0.5f);
  const Vec2 place(part.place.x, part.limb ? part.place.y - part.size.y * 0.5f : part.place.y);
  // Metres up from the feet become pixels down from the top; the figure faces the viewer, so its left is
  // on the picture's right.
  const Vec2 centre(scale * -place.x, -scale * place.y);
  Vec2 d = p - centre;
  const float c = std::cos(roll);
  const float s = std::sin(roll);
  d = {c * d.x - s * d.y, s * d.x + c * d.y};
  const Vec2 q = glm::abs(d) - halfSize;
  const float distance = glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f);
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

}  // namespace

Painter PaintGameIcon(int size, IconShape shape) {
  Painter painter(size, size);
  const auto side = static_cast<float>(size);
  const bool maskable = shape == IconShape::Maskable;
  // A maskable icon draws the picture smaller, about the middle, and paints the rim around it too.
  const float zoom = maskable ? 0.8f : 1.0f;
  const float scale = kFigureHeight * side / kFigureTop;
  const Vec2 feet(0.5f * side, kFeetY * side);
  const float minWidth = std::min(1.0f, side / 24);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vec2 pixel(x + 0.5f, y + 0.5f);
      const float tile = maskable ? 1.0f : std::clamp(0.5f - TileDistance(pixel, side), 0.0f, 1.0f);
      if (tile <= 0) continue;
      const Vec2 p = (pixel - Vec2(0.5f * side)) / zoom + Vec2(0.5f * side);
      Color color = Backdrop(glm::clamp(p / side, Vec2(0), Vec2(1)));
      float figure = 0;
      for (const TitleFigurePart& part : TitleFigureParts()) {
        figure = std::max(figure, BoxCoverage(p - feet, part, scale, minWidth));
      }
      color = Mix(color, kSilhouette, figure);
      painter.Set(x, y, color.WithAlpha(tile));
    }
  }
  return painter;
}

}  // namespace content
