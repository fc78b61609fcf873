/*
 * Rasterises shapes on the CPU into a grid of float colours that are not clamped here. The
 * soft-edged shapes turn a pixel centre's distance from the outline into a coverage from 0 to 1,
 * scale the colour's alpha by it and blend the result over what is there, so the order of calls is
 * the order of layers. Brush strokes first gather their coverage in a buffer of their own and
 * blend once at the end. Finish and Rgba only read the grid, so painting can go on after either.
 */
#include "content/textures/Painter.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/textures/DrawRandom.h"
#include "content/textures/ValueNoise.h"
#include "engine/core/Math.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;

// Colours hold straight alpha, so each channel is weighted by its alpha and divided by the joint
// one. White at 0.5 over black at 0.5 gives alpha 0.75 and grey 0.5 / 0.75 = 0.67.
Color Over(Color top, Color under) {
  const float a = top.a;
  const float outA = a + under.a * (1 - a);
  // Two fully clear colours would otherwise divide by zero.
  if (outA <= 0) return Color::Clear();
  auto mix = [&](float t, float u) { return (t * a + u * under.a * (1 - a)) / outA; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), outA};
}

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only bend the path between them.
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// The smooth curve through the points, sampled about every `spacing` pixels.
std::vector<Vec2> Curve(const std::vector<Vec2>& points, float spacing) {
  std::vector<Vec2> out;
  if (points.empty()) return out;
  if (points.size() == 1) return points;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    // The first and last segments lack an outer neighbour, so the end point stands in for it.
    const Vec2 p0 = points[i == 0 ? 0 : i - 1];
    const Vec2 p1 = points[i];
    const Vec2 p2 = points[i + 1];
    const Vec2 p3 = points[std::min(i + 2, points.size() - 1)];
    // Counted from the straight distance, so the spacing is approximate: 10 pixels at 1.2 gives 8
    // steps. At least one step keeps coinciding points in the path.
    const int steps = std::max(1, static_cast<int>(glm::length(p2 - p1) / spacing));
    // Stops short of t = 1, because the next segment starts on that very point; the last point is
    // added after the loop.
    for (int s = 0; s < steps; ++s) out.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / steps));
  }
  out.push_back(points.back());
  return out;
}

float Pressure(const Brush& brush, float t) {
  constexpr float kAttack = 0.15f;
  if (t < kAttack) return brush.startPressure + (brush.midPressure - brush.startPressure) * (t / kAttack);
  const float u = (t - kAttack) / (1 - kAttack);
  // Hold the middle pressure most of the way, then ease into the end.
  const float ease = u * u * u;
  return brush.midPressure + (brush.endPressure - brush.midPressure) * ease;
}

}  // namespace

// The width is widened before the multiplication so that a large picture doesn't overflow int.
Painter::Painter(int width, int height, Color ground)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, ground) {}

// Outside the picture this reads the nearest edge pixel, while Set and Blend ignore such places.
// The picture must have at least one pixel.
Color Painter::Get(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Painter::Set(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

void Painter::Blend(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || color.a <= 0) return;
  Color& under = pixels_[static_cast<std::size_t>(y) * width_ + x];
  under = Over(color, under);
}

// The result replaces the pixel, alpha included; a callback that wants to keep what is there must
// return or mix in the colour it is handed.
void Painter::Shade(const std::function<Color(float, float, Color)>& shade) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Color& pixel = pixels_[static_cast<std::size_t>(y) * width_ + x];
      pixel = shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, pixel);
    }
  }
}

// Touched pixels are painted whole, without soft edges: x from 2.3 to 4.1 fills columns 2, 3 and
// 4.
void Painter::FillRect(float x0, float y0, float x1, float y1, Color color) {
  for (int y = std::max(0, static_cast<int>(y0)); y < std::min(height_, static_cast<int>(std::ceil(y1))); ++y) {
    for (int x = std::max(0, static_cast<int>(x0)); x < std::min(width_, static_cast<int>(std::ceil(x1))); ++x) {
      Blend(x, y, color);
    }
  }
}

void Painter::Disc(Vec2 centre, float radius, Color color, float soft) { Ellipse(centre, Vec2(radius), color, soft); }

// Both radii must be above zero, since they divide. The box isn't clipped to the picture; Blend
// drops what falls outside.
void Painter::Ellipse(Vec2 centre, Vec2 radii, Color color, float soft) {
  soft = std::max(soft, 0.01f);
  const int minX = static_cast<int>(std::floor(centre.x - radii.x - soft));
  const int maxX = static_cast<int>(std::ceil(centre.x + radii.x + soft));
  const int minY = static_cast<int>(std::floor(centre.y - radii.y - soft));
  const int maxY = static_cast<int>(std::ceil(centre.y + radii.y + soft));
  const float scale = std::min(radii.x, radii.y);
  for (int y = minY; y <= maxY; ++y) {
    for (int x = minX; x <= maxX; ++x) {
      const Vec2 d((static_cast<float>(x) + 0.5f - centre.x) / radii.x,
                   (static_cast<float>(y) + 0.5f - centre.y) / radii.y);
      // The ramp is centred on the outline: a disc of radius 10 with `soft` 2 is full at distance
      // 9, half at 10 and gone at 11.
      const float edge = std::clamp(((1 - glm::length(d)) * scale) / soft + 0.5f, 0.0f, 1.0f);
      if (edge > 0) Blend(x, y, color.WithAlpha(color.a * edge));
    }
  }
}

void Painter::Line(Vec2 a, Vec2 b, float width, Color color) {
  const float r = width * 0.5f;
  const int minX = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - r - 1)));
  const int maxX = std::min(width_ - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + r + 1)));
  const int minY = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - r - 1)));
  const int maxY = std::min(height_ - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + r + 1)));
  const Vec2 ab = b - a;
  // Keeps the division below valid when both ends coincide; the line then becomes a round dot.
  const float length2 = std::max(glm::dot(ab, ab), 1e-6f);
  for (int y = minY; y <= maxY; ++y) {
    for (int x = minX; x <= maxX; ++x) {
      const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // Clamping the projection to the segment makes pixels past an end measure to the end point,
      // which rounds the ends.
      const float t = std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
      const float edge = std::clamp(r - glm::length(p - (a + ab * t)) + 0.5f, 0.0f, 1.0f);
      if (edge > 0) Blend(x, y, color.WithAlpha(color.a * edge));
    }
  }
}

void Painter::Ring(Vec2 centre, float innerRadius, float outerRadius, Color color) {
  const int minX = std::max(0, static_cast<int>(centre.x - outerRadius - 1));
  const int maxX = std::min(width_ - 1, static_cast<int>(centre.x + outerRadius + 1));
  const int minY = std::max(0, static_cast<int>(centre.y - outerRadius - 1));
  const int maxY = std::min(height_ - 1, static_cast<int>(centre.y + outerRadius + 1));
  for (int y = minY; y <= maxY; ++y) {
    for (int x = minX; x <= maxX; ++x) {
      const float d = glm::length(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - centre);
      // The nearer of the two rims decides. A band thinner than a pixel never reaches full cover:
      // radii 10 and 10.4 peak at 0.7.
      const float edge = std::clamp(std::min(outerRadius - d, d - innerRadius) + 0.5f, 0.0f, 1.0f);
      if (edge > 0) Blend(x, y, color.WithAlpha(color.a * edge));
    }
  }
}

void Painter::Stroke(const std::vector<Vec2>& points, const Brush& brush) {
  const std::vector<Vec2> path = Curve(points, std::max(0.5f, brush.width * 0.12f));
  if (path.empty()) return;
  std::vector<float> arc(path.size(), 0);
  // Running length along the path, so that pressure and dryness follow distance travelled, not the
  // uneven spacing of the samples.
  for (std::size_t i = 1; i < path.size(); ++i) arc[i] = arc[i - 1] + glm::length(path[i] - path[i - 1]);
  const float total = std::max(arc.back(), 1e-3f);

  const float reach = brush.width * std::max({brush.startPressure, brush.midPressure, brush.endPressure}) + 2;
  // Starts as an empty box; a path wholly off the picture leaves it empty after clipping, and the
  // stroke ends there.
  int minX = width_, minY = height_, maxX = -1, maxY = -1;
  for (const Vec2& p : path) {
    minX = std::min(minX, static_cast<int>(p.x - reach));
    maxX = std::max(maxX, static_cast<int>(p.x + reach));
    minY = std::min(minY, static_cast<int>(p.y - reach));
    maxY = std::max(maxY, static_cast<int>(p.y + reach));
  }
  minX = std::max(minX, 0);
  minY = std::max(minY, 0);
  maxX = std::min(maxX, width_ - 1);
  maxY = std::min(maxY, height_ - 1);
  if (maxX < minX || maxY < minY) return;
  const int boxW = maxX - minX + 1;
  std::vector<float> coverage(static_cast<std::size_t>(boxW) * (maxY - minY + 1), 0);

  const ValueNoise hairs(brush.seed);
  const float soft = std::max(brush.softness, 0.3f);
  for (std::size_t i = 0; i < path.size(); ++i) {
    const float t = arc[i] / total;
    const float radius = std::max(0.3f, brush.width * 0.5f * Pressure(brush, t));
    // Direction comes from the neighbours on both sides, or one at the ends. A single point has
    // none, and normalising zero would give NaN, hence the fixed fallback.
    const Vec2 ahead = path[std::min(i + 1, path.size() - 1)] - path[i == 0 ? 0 : i - 1];
    const Vec2 dir = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : Vec2(1, 0);
    const Vec2 normal(-dir.y, dir.x);
    const Vec2 c = path[i];
    for (int y = std::max(minY, static_cast<int>(c.y - radius - 2));
         y <= std::min(maxY, static_cast<int>(c.y + radius + 2)); ++y) {
      for (int x = std::max(minX, static_cast<int>(c.x - radius - 2));
           x <= std::min(maxX, static_cast<int>(c.x + radius + 2)); ++x) {
        const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const float d = glm::length(p - c);
        float a = std::clamp((radius - d) / soft + 0.5f, 0.0f, 1.0f);
        if (a <= 0) continue;
        // Streaks follow the stroke: the hair pattern depends on the offset across it, slowly along it.
        const float across = glm::dot(p - c, normal) / radius;
        // Between the rims `across` runs from -1 to 1, so the first coordinate spans 5.5 to 14.5,
        // while the second moves one unit per six brush widths.
        const float hair = hairs.At(across * 4.5f + 10, arc[i] / (brush.width * 6));
        a *= 1 - brush.bristles * (1 - hair);
        // The threshold grows with the square of the way: at dryness 0.2 it is 0.08 halfway and
        // 0.32 at the end, so gaps open late.
        if (hair < brush.dryness * t * t * 1.6f) a *= 0.12f;
        float& cell = coverage[static_cast<std::size_t>(y - minY) * boxW + (x - minX)];
        // Neighbouring dabs overlap heavily; blending two of 0.5 one after the other would build
        // up to 0.75, where the maximum stays 0.5.
        cell = std::max(cell, a);
      }
    }
  }
  Composite(coverage, minX, minY, maxX, maxY, brush.color);
}

void Painter::Spatter(Vec2 centre, float spread, int count, float maxRadius, Color color, std::uint32_t seed) {
  DrawRandom random(seed);
  for (int i = 0; i < count; ++i) {
    const float angle = random.Range(0.0f, 6.2831853f);
    // Most drops fall close, a few fly far.
    const float distance = spread * std::pow(random.Range(0.0f, 1.0f), 1.7f);
    // Far drops are smaller: the last factor falls from 1.1 at the centre to 0.1 at full `spread`,
    // when that is at least 1.
    const float radius = maxRadius * random.Range(0.15f, 1.0f) * (1.1f - distance / std::max(spread, 1.0f));
    Disc(centre + Vec2(std::cos(angle), std::sin(angle)) * distance, std::max(radius, 0.4f),
         color.WithAlpha(color.a * random.Range(0.6f, 1.0f)));
  }
}

// The bounds are inclusive and must be those the buffer was laid out with, since the row length is
// worked out from them again.
void Painter::Composite(const std::vector<float>& coverage, int minX, int minY, int maxX, int maxY, Color color) {
  const int boxW = maxX - minX + 1;
  for (int y = minY; y <= maxY; ++y) {
    for (int x = minX; x <= maxX; ++x) {
      const float a = coverage[static_cast<std::size_t>(y - minY) * boxW + (x - minX)];
      if (a > 0) Blend(x, y, color.WithAlpha(color.a * a));
    }
  }
}

engine::TextureRef Painter::Finish(const std::string& name, bool repeat) const {
  auto texture = std::make_shared<engine::Texture>(name, width_, height_, Color::Clear());
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x)
      texture->SetPixel(x, height_ - 1 - y, pixels_[static_cast<std::size_t>(y) * width_ + x]);
  }
  texture->repeat = repeat;
  return texture;
}

// Four bytes a pixel with straight alpha and no flip, unlike Finish: pixel (x, y) starts at byte
// (y * width + x) * 4.
std::vector<std::uint8_t> Painter::Rgba() const {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(pixels_.size() * 4);
  for (const engine::Color& c : pixels_) {
    for (const float channel : {c.r, c.g, c.b, c.a}) rgba.push_back(engine::ToUnorm8(channel));
  }
  return rgba;
}

}  // namespace content
