/*
 * Paints the overlay's pictures pixel by pixel, with no image files read. Each method sets up its
 * own Painter canvas, lays shapes on it from back to front, and returns what Finish makes of it.
 * Coordinates are canvas pixels with y growing downward, and later shapes cover earlier ones, so
 * the order of the drawing calls is part of each picture. The calls share no state and keep
 * nothing: asking twice paints twice. The noise and random seeds are fixed numbers in the code.
 */
#include "content/textures/HudTextures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/textures/DrawRandom.h"
#include "content/textures/Painter.h"
#include "content/textures/ValueNoise.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;
const Color kWhite = Color::White();

// An arc of a ring between two angles (radians, clockwise from the top as a clock runs).
void Arc(Painter& p, Vec2 centre, float inner, float outer, float from, float to, Color color) {
  // Walks the whole canvas, not just a box round the arc. The angles must lie in 0 to 2π with
  // `from` below `to`; an arc crossing the top has to be drawn as two.
  p.Shade([&](float x, float y, Color under) {
    const Vec2 d = Vec2(x, y) - centre;
    const float r = glm::length(d);
    // Swapping the arguments and negating y puts zero at the top and makes angles grow clockwise:
    // a point to the right, d = (1, 0), gives π/2. Points on the left come out negative, hence the
    // added full turn.
    float angle = std::atan2(d.x, -d.y);
    if (angle < 0) angle += 2 * kPi;
    if (angle < from || angle > to) return under;
    // Both rims are softened over one pixel, with half coverage exactly on the radius. The two
    // ends of the arc are cut hard by the angle test.
    const float edge = std::clamp(std::min(outer - r, r - inner) + 0.5f, 0.0f, 1.0f);
    if (edge <= 0) return under;
    const float a = color.a * edge;
    const float outA = a + under.a * (1 - a);
    const float k = a / outA;
    return Color{under.r + (color.r - under.r) * k, under.g + (color.g - under.g) * k,
                 under.b + (color.b - under.b) * k, outA};
  });
}

// The line opens at 0.7 of its width, swells to full and tapers to half. Bristles of 0.25 take
// away at most a quarter of the coverage, so the line looks grainy but stays unbroken.
Brush Pencil(Color color, float width, std::uint32_t seed) {
  Brush brush;
  brush.color = color;
  brush.width = width;
  brush.startPressure = 0.7f;
  brush.midPressure = 1;
  brush.endPressure = 0.5f;
  brush.bristles = 0.25f;
  brush.dryness = 0.1f;
  brush.seed = seed;
  return brush;
}

}  // namespace

// Counts outside 1 to 3 are clamped first, and the texture's name uses the clamped count: 7 steps
// gives "ring_3".
engine::TextureRef HudTextures::RingOutline(int steps) {
  steps = std::clamp(steps, 1, 3);
  constexpr int kS = 256;
  Painter p(kS, kS);
  // In radians, about 19 pixels at the ring's middle radius. A single step gets no gap and closes
  // into a full circle. Half the gap comes off each end, so with three steps the first arc runs
  // from 0.08 to about 2.01 and none crosses the top.
  const float gap = steps == 1 ? 0 : 0.16f;
  for (int i = 0; i < steps; ++i) {
    const float from = 2 * kPi * static_cast<float>(i) / static_cast<float>(steps) + gap * 0.5f;
    const float to = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(steps) - gap * 0.5f;
    Arc(p, {128, 128}, 112, 124, from, to, kWhite);
  }
  return p.Finish("ring_" + std::to_string(steps));
}

// The outer radius of 110 stops short of RingOutline's inner 112 on the same size of canvas, so
// the two can lie over each other without touching. Change their radii together.
engine::TextureRef HudTextures::ProgressRing() {
  constexpr int kS = 256;
  Painter p(kS, kS);
  p.Ring({128, 128}, 92, 110, kWhite);
  return p.Finish("progressRing");
}

engine::TextureRef HudTextures::Hand() {
  constexpr int kS = 128;
  Painter p(kS, kS);
  p.Ellipse({64, 80}, {28, 30}, kWhite, 1.5f);
  const Vec2 tips[] = {{37, 30}, {52, 18}, {68, 16}, {84, 26}};
  const Vec2 roots[] = {{42, 66}, {54, 60}, {68, 60}, {82, 66}};
  // The roots lie inside the palm's ellipse, so the fingers grow out of it without a gap.
  for (int i = 0; i < 4; ++i) p.Line(roots[i], tips[i], 13, kWhite);
  p.Line({40, 92}, {16, 64}, 14, kWhite);
  return p.Finish("hand");
}

engine::TextureRef HudTextures::JoystickPad() {
  constexpr int kS = 256;
  Painter p(kS, kS);
  p.Disc({128, 128}, 124, kWhite.WithAlpha(0.25f), 2);
  p.Ring({128, 128}, 116, 124, kWhite);
  // Four small chevrons at the pad's edge.
  for (int i = 0; i < 4; ++i) {
    const float a = kPi * 0.5f * static_cast<float>(i);
    const Vec2 dir(std::sin(a), -std::cos(a));
    const Vec2 side(-dir.y, dir.x);
    // For the first mark dir is (0, -1), so its tip is at (128, 26) and its arms run back to (140,
    // 38) and (116, 38), clear of the rim that starts at radius 116.
    const Vec2 tip = Vec2(128, 128) + dir * 102.0f;
    p.Line(tip, tip - dir * 12.0f + side * 12.0f, 5, kWhite);
    p.Line(tip, tip - dir * 12.0f - side * 12.0f, 5, kWhite);
  }
  return p.Finish("joystickPad");
}

engine::TextureRef HudTextures::JoystickKnob() {
  constexpr int kS = 128;
  Painter p(kS, kS);
  p.Disc({64, 64}, 60, kWhite.WithAlpha(0.85f), 2);
  p.Ring({64, 64}, 50, 58, Color{0.7f, 0.7f, 0.7f, 1});
  return p.Finish("joystickKnob");
}

engine::TextureRef HudTextures::RoundButton() {
  constexpr int kS = 128;
  Painter p(kS, kS);
  p.Disc({64, 64}, 62, kWhite.WithAlpha(0.35f), 2);
  p.Ring({64, 64}, 57, 62, kWhite);
  return p.Finish("roundButton");
}

engine::TextureRef HudTextures::Cog() {
  constexpr int kS = 128;
  Painter p(kS, kS);
  for (int i = 0; i < 8; ++i) {
    const float a = kPi * 0.25f * static_cast<float>(i);
    const Vec2 dir(std::sin(a), -std::cos(a));
    // The rounded ends reach 9 pixels past each point, so a tooth spans radii 21 to 59. Starting
    // nearer the centre would spill into the hole of radius 18.
    p.Line(Vec2(64, 64) + dir * 30.0f, Vec2(64, 64) + dir * 50.0f, 18, kWhite);
  }
  p.Ring({64, 64}, 18, 40, kWhite);
  return p.Finish("cog");
}

engine::TextureRef HudTextures::MapClosed() {
  constexpr int kS = 128;
  Painter p(kS, kS);
  // Three panels of a folded map, zig-zagging.
  const Vec2 tops[] = {{20, 30}, {48, 22}, {80, 30}, {108, 22}};
  for (int i = 0; i < 3; ++i) {
    const Vec2 a = tops[i];
    const Vec2 b = tops[i + 1];
    // Sweeps an upright line along the panel's top edge. A step of 0.02 moves about 0.6 pixels,
    // well under the line's width of 3, so no gaps show.
    for (float t = 0; t <= 1; t += 0.02f) {
      const Vec2 top = a + (b - a) * t;
      p.Line(top, top + Vec2(0, 76), 3, kWhite.WithAlpha(i == 1 ? 0.75f : 1.0f));
    }
  }
  p.Line({30, 60}, {60, 70}, 4, Color{0.2f, 0.2f, 0.2f, 0.6f});
  p.Line({60, 70}, {96, 56}, 4, Color{0.2f, 0.2f, 0.2f, 0.6f});
  return p.Finish("mapClosed");
}

engine::TextureRef HudTextures::MapOpen() {
  constexpr int kS = 128;
  Painter p(kS, kS);
  p.Line({32, 32}, {96, 96}, 14, kWhite);
  p.Line({96, 32}, {32, 96}, 14, kWhite);
  return p.Finish("mapOpen");
}

engine::TextureRef HudTextures::PlayerArrow() {
  constexpr int kS = 64;
  Painter p(kS, kS);
  // A filled arrowhead pointing up, the map's "ahead".
  p.Shade([](float x, float y, Color under) {
    const float u = (x - 32) / 22;
    const float v = (y - 6) / 52;
    // The half-width grows with v, from a point at y = 6 to 22 pixels at y = 58. Below v = 0.72 a
    // notch opens to 0.728 of that half-width, leaving two barbs.
    const bool inside = v >= 0 && v <= 1 && std::abs(u) <= v && !(v > 0.72f && std::abs(u) < (v - 0.72f) * 2.6f);
    return inside ? Color{0.15f, 0.35f, 0.85f, 1} : under;
  });
  return p.Finish("playerArrow");
}

engine::TextureRef HudTextures::TaskRing() {
  constexpr int kS = 128;
  Painter p(kS, kS);
  std::vector<Vec2> loop;
  for (int i = 0; i <= 28; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 26;  // a little more than once round, as a hand draws it
    // The radius swings between 48 and 56 three times a turn. Since it repeats, the last two
    // points fall on the second and third, and the overrun retraces the start.
    const float r = 52 + 4 * std::sin(a * 3);
    loop.emplace_back(64 + std::sin(a) * r, 64 - std::cos(a) * r);
  }
  p.Stroke(loop, Pencil(Color{0.8f, 0.08f, 0.06f, 1}, 6, 900));
  return p.Finish("taskRing");
}

engine::TextureRef HudTextures::TruthMark() {
  constexpr int kS = 64;
  Painter p(kS, kS);
  p.Line({12, 12}, {52, 52}, 8, Color{0.9f, 0.05f, 0.05f, 1});
  p.Line({52, 12}, {12, 52}, 8, Color{0.9f, 0.05f, 0.05f, 1});
  return p.Finish("truthMark");
}

engine::TextureRef HudTextures::Eye() {
  constexpr int kW = 192;
  constexpr int kH = 128;
  Painter p(kW, kH);
  // The two discs of radius 110 are centred 86 pixels below and above the middle row, so their
  // overlap is 48 pixels high and about 137 wide.
  p.Shade([](float x, float y, Color under) {
    // An almond: the space between two circular arcs.
    const float upper = glm::length(Vec2(x - 96, y - 150)) < 110 ? 1.0f : 0.0f;
    const float lower = glm::length(Vec2(x - 96, y + 22)) < 110 ? 1.0f : 0.0f;
    return upper * lower > 0 ? Color{0.95f, 0.92f, 0.88f, 1} : under;
  });
  p.Disc({96, 64}, 30, Color{0.55f, 0.04f, 0.04f, 1});
  p.Disc({96, 64}, 13, Color{0.02f, 0.0f, 0.0f, 1});
  p.Disc({104, 56}, 5, Color{1, 1, 1, 0.9f});
  return p.Finish("eye");
}

engine::TextureRef HudTextures::Blood() {
  constexpr int kW = 640;
  constexpr int kH = 360;
  Painter p(kW, kH);
  const ValueNoise noise(950);
  // Thickest at the edges, thinning to the middle, so the view stays readable behind it.
  p.Shade([&](float x, float y, Color) {
    const Vec2 d((x - kW * 0.5f) / (kW * 0.5f), (y - kH * 0.5f) / (kH * 0.5f));
    const float edge = std::max(std::abs(d.x), std::abs(d.y) * 1.1f);
    const float n = noise.Fractal(x / 40, y / 40, 5);
    // With n at 0.5 the blood begins where edge passes 0.55 and reaches its 0.95 limit before the
    // border. At the centre edge is 0, and noise up to 1 still leaves it clear.
    const float a = std::clamp((edge + n * 0.6f - 0.85f) * 3.5f, 0.0f, 0.95f);
    return Color{0.35f + 0.15f * n, 0.0f, 0.01f, a};
  });
  DrawRandom r(951);
  for (int i = 0; i < 14; ++i) {
    p.Spatter({r.Range(0.0f, 640.0f), r.Range(0.0f, 100.0f)}, r.Range(30.0f, 90.0f), 40, 6,
              Color{0.45f, 0.01f, 0.02f, 0.9f}, r.Next());
  }
  for (int i = 0; i < 26; ++i) {
    const float x = r.Range(0.0f, 640.0f);
    const float length = r.Range(40.0f, 200.0f);
    const float w = r.Range(3.0f, 9.0f);
    p.Line({x, 0}, {x + r.Range(-3.0f, 3.0f), length}, w, Color{0.4f, 0.0f, 0.02f, 0.9f});
    // A bead at the foot of the run, 1.6 times as wide as the run itself.
    p.Disc({x, length}, w * 0.8f, Color{0.4f, 0.0f, 0.02f, 0.9f});
  }
  return p.Finish("blood");
}

engine::TextureRef HudTextures::Scare() {
  constexpr int kW = 640;
  constexpr int kH = 360;
  Painter p(kW, kH, Color{0.02f, 0.02f, 0.02f, 1});
  const ValueNoise noise(960);
  const Vec2 c{320, 190};
  p.Shade([&](float x, float y, Color under) {
    const Vec2 d((x - c.x) / 150, (y - c.y) / 200);
    const float r = glm::length(d);
    if (r > 1.05f) return under;
    const float n = noise.Fractal(x / 25, y / 25, 4);
    const float light = std::clamp(1.15f - r * 0.9f, 0.0f, 1.0f) * (0.7f + 0.4f * n);
    // Fades the head into the dark over the last twelfth of a radius, from r = 0.97 to 1.05.
    const float edge = std::clamp((1.05f - r) * 12, 0.0f, 1.0f);
    const Color skin{0.78f * light, 0.8f * light, 0.76f * light, 1};
    return Color{under.r + (skin.r - under.r) * edge, under.g + (skin.g - under.g) * edge,
                 under.b + (skin.b - under.b) * edge, 1};
  });
  // Black hair falling over the face from above.
  DrawRandom r(961);
  for (int i = 0; i < 160; ++i) {
    const float x = r.Range(150.0f, 490.0f);
    // Strands starting within 90 pixels of the middle stop by y = 110, above the eyes at 185; the
    // outer ones may hang the full height and frame the face.
    const float reach = r.Range(40.0f, std::abs(x - 320) < 90 ? 110.0f : 360.0f);
    Brush hair = Pencil(Color{0.01f, 0.01f, 0.01f, 0.9f}, r.Range(3.0f, 7.0f), r.Next());
    hair.endPressure = 0.1f;
    p.Stroke({{x, 0}, {x + r.Range(-20.0f, 20.0f), reach * 0.5f}, {x + r.Range(-30.0f, 30.0f), reach}}, hair);
  }
  // Hollow eyes and a mouth stretched open.
  for (const float ex : {265.0f, 375.0f}) {
    // Painted after the hair, so that no strand covers the features.
    p.Ellipse({ex, 185}, {30, 24}, Color{0, 0, 0, 1}, 8);
    p.Line({ex, 205}, {ex + r.Range(-4.0f, 4.0f), 300}, 4, Color{0.35f, 0.0f, 0.0f, 0.8f});  // bloody tears
  }
  p.Ellipse({320, 300}, {36, 48}, Color{0, 0, 0, 1}, 10);
  return p.Finish("scare");
}

}  // namespace content
