#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace content {

// How a brush lays down one stroke. Pressure runs from `startPressure` through `midPressure` (reached at
// 15 % of the way) to `endPressure`: a stop ends full, a sweep (harai) ends near 0.
struct Brush {
  float width = 10;  // pixels at pressure 1
  engine::Color color = engine::Color::Black();
  float startPressure = 1.1f;
  float midPressure = 0.9f;
  float endPressure = 1.0f;
  float bristles = 0.35f;  // how strongly the bristles streak the ink, 0 to 1
  float dryness = 0.2f;    // how much the ink breaks up toward the end, 0 to 1
  float softness = 1.0f;   // edge blur in pixels
  std::uint32_t seed = 1;
};

// Draws into an RGBA picture in pixels, with the origin at the top left and y down as one draws on paper;
// Finish flips it into a texture, whose row 0 is the bottom row.
class Painter {
 public:
  Painter(int width, int height, engine::Color ground = engine::Color::Clear());

  int Width() const { return width_; }
  int Height() const { return height_; }
  engine::Color Get(int x, int y) const;
  void Set(int x, int y, engine::Color color);
  // Alpha over what is there.
  void Blend(int x, int y, engine::Color color);
  // Every pixel from a function of its centre and its present colour.
  void Shade(const std::function<engine::Color(float x, float y, engine::Color under)>& shade);

  void FillRect(float x0, float y0, float x1, float y1, engine::Color color);
  // A disc with an antialiased edge `soft` pixels wide.
  void Disc(engine::Vec2 centre, float radius, engine::Color color, float soft = 1);
  void Ellipse(engine::Vec2 centre, engine::Vec2 radii, engine::Color color, float soft = 1);
  // A straight line of even width with round ends.
  void Line(engine::Vec2 a, engine::Vec2 b, float width, engine::Color color);
  // A ring between two radii.
  void Ring(engine::Vec2 centre, float innerRadius, float outerRadius, engine::Color color);
  // A brush stroke through the points (a smooth curve through all of them).
  void Stroke(const std::vector<engine::Vec2>& points, const Brush& brush);
  // Droplets thrown around a point.
  void Spatter(engine::Vec2 centre, float spread, int count, float maxRadius, engine::Color color, std::uint32_t seed);

  engine::TextureRef Finish(const std::string& name, bool repeat = false) const;
  // The picture as RGBA bytes, rows from the top, as image files and window icons take it.
  std::vector<std::uint8_t> Rgba() const;

 private:
  // Coverage laid by one shape, kept at its maximum so that overlapping dabs do not darken.
  void Composite(const std::vector<float>& coverage, int minX, int minY, int maxX, int maxY, engine::Color color);

  int width_;
  int height_;
  std::vector<engine::Color> pixels_;
};

}  // namespace content
