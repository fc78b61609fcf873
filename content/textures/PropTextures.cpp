/*
 * Paints small prop pictures in code and hands each back as a texture. A recipe opens a Painter of
 * fixed size, usually fills it with a per-pixel Shade driven by noise, then lays lines, rectangles
 * and discs over that in painter's order, so later shapes cover earlier ones. Finish comes last,
 * since it makes the texture from the pixels as they stand. Noise and random draws start from
 * constant seeds, and each recipe builds its own, so the pictures share no state.
 */
#include "content/textures/PropTextures.h"

#include <algorithm>
#include <cmath>

#include "content/textures/DrawRandom.h"
#include "content/textures/Painter.h"
#include "content/textures/ValueNoise.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;

// Alpha is left alone, so shading a colour does not change how see-through it is. Nothing is
// clamped: a factor above 1 can push a channel past 1.
Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// One crack: a jagged line that forks as it runs.
void Fissure(Painter& p, DrawRandom& r, Vec2 from, float angle, float length, float width, int depth) {
  // Forks share the random sequence with their parent and are drawn in full before it goes on, so
  // one extra draw here changes every crack that follows.
  Vec2 at = from;
  const float step = 10;
  for (float run = 0; run < length; run += step) {
    angle += r.Range(-0.35f, 0.35f);
    const Vec2 next = at + Vec2(std::cos(angle), std::sin(angle)) * step;
    // The crack tapers to a floor of 0.6 instead of vanishing: with width 2.4 it starts at 3.0 and
    // is 1.8 wide halfway along.
    const float w = width * (1 - run / length) + 0.6f;
    // The dark line goes down first and is 1.5 wider, which leaves about 0.75 pixels of shadow on
    // either side of the pale one.
    p.Line(at, next, w + 1.5f, Color{0.1f, 0.12f, 0.12f, 0.35f});
    p.Line(at, next, w, Color{0.92f, 0.96f, 0.95f, 0.9f});
    at = next;
    // A fork gets 60 % of what remains, so at run 40 of 100 it is 36 long. The falling depth ends
    // the recursion.
    if (depth > 0 && r.Chance(0.08f))
      Fissure(p, r, at, angle + r.Range(-0.9f, 0.9f), (length - run) * 0.6f, w, depth - 1);
  }
}

}  // namespace

engine::TextureRef PropTextures::Glass() {
  constexpr int kS = 128;
  Painter p(kS, kS);
  const ValueNoise noise(800);
  p.Shade([&](float x, float y, Color) {
    const float dust = noise.Fractal(x / 20, y / 20, 4);
    // Dividing x by 40 but y by 8 stretches the smears sideways, and the cube keeps only the
    // strongest of them visible.
    const float smear = std::pow(noise.At(x / 40 + 3, y / 8), 3.0f);
    const float a = 0.12f + 0.22f * dust * dust + 0.2f * smear + (y > kS * 0.85f ? 0.15f : 0);
    return Color{0.62f, 0.72f, 0.68f, std::clamp(a, 0.0f, 0.6f)};
  });
  return p.Finish("glass");
}

engine::TextureRef PropTextures::Crack() {
  constexpr int kS = 256;
  Painter p(kS, kS);
  DrawRandom r(810);
  const Vec2 blow{150, 110};
  for (int i = 0; i < 11; ++i) {
    // Rays sit about 0.57 radians apart and stray by 0.2 at most, so neighbours start at least
    // 0.17 apart and keep their order.
    const float angle = 6.2831853f * static_cast<float>(i) / 11 + r.Range(-0.2f, 0.2f);
    Fissure(p, r, blow, angle, r.Range(90.0f, 180.0f), 2.4f, 2);
  }
  // Rings of short cracks joining the rays near the blow, and a hole at its heart.
  for (float radius : {18.0f, 38.0f, 62.0f}) {
    float a = 0;
    while (a < 6.2831853f) {
      // Each chord spans at least 0.3 radians, which guarantees the loop ends. Both its ends use
      // the same jittered radius, and the gap added afterwards keeps the ring broken.
      const float b = a + r.Range(0.3f, 0.7f);
      const float rr = radius * r.Range(0.85f, 1.15f);
      p.Line(blow + Vec2(std::cos(a), std::sin(a)) * rr, blow + Vec2(std::cos(b), std::sin(b)) * rr, 1.4f,
             Color{0.9f, 0.95f, 0.94f, 0.75f});
      a = b + r.Range(0.0f, 0.4f);
    }
  }
  // Painted last to cover the point where all the rays start.
  p.Ellipse(blow, {11, 9}, Color{0.02f, 0.03f, 0.03f, 0.9f}, 2);
  return p.Finish("crack");
}

engine::TextureRef PropTextures::WindowCover() {
  constexpr int kS = 256;
  Painter p(kS, kS);
  const ValueNoise noise(820);
  p.Shade([&](float x, float y, Color) {
    const float n = noise.Fractal(x / 12, y / 12, 4);
    // The sine repeats about every 7 pixels down the picture and dims the board to 0.88 at most,
    // giving horizontal flutes.
    const float flute = 0.94f + 0.06f * std::sin(y * 0.9f);
    return Scale(Color{0.6f, 0.45f, 0.28f, 1}, (0.8f + 0.3f * n) * flute);
  });
  // Packing tape in a cross and along the edges, a little crooked.
  const Color tape{0.78f, 0.7f, 0.52f, 0.75f};
  p.Line({0, 20}, {256, 30}, 26, tape);
  p.Line({0, 236}, {256, 228}, 26, tape);
  p.Line({10, 0}, {248, 256}, 30, tape);
  p.Line({246, 0}, {6, 256}, 30, tape);
  // A marker scrawl: "do not touch", written in haste.
  p.Line({40, 120}, {90, 118}, 4, Color{0.05f, 0.05f, 0.06f, 0.85f});
  p.Line({64, 100}, {62, 150}, 4, Color{0.05f, 0.05f, 0.06f, 0.85f});
  p.Line({160, 112}, {210, 138}, 4, Color{0.05f, 0.05f, 0.06f, 0.85f});
  p.Line({210, 108}, {162, 144}, 4, Color{0.05f, 0.05f, 0.06f, 0.85f});
  return p.Finish("windowCover");
}

engine::TextureRef PropTextures::Handouts() {
  constexpr int kW = 128;
  constexpr int kH = 180;
  Painter p(kW, kH, Color{0.93f, 0.93f, 0.9f, 1});
  DrawRandom r(830);
  const Color print{0.2f, 0.2f, 0.22f, 0.85f};
  p.FillRect(14, 12, 114, 24, print);  // the heading
  for (float y = 36; y < kH - 16; y += 9) {
    const float end = r.Chance(0.15f) ? r.Range(40.0f, 90.0f) : r.Range(100.0f, 114.0f);
    p.FillRect(14, y, end, y + 3, print.WithAlpha(0.55f));
  }
  p.FillRect(80, 120, 114, 160, Color{0.5f, 0.5f, 0.52f, 0.6f});  // a printed picture
  return p.Finish("handouts");
}

engine::TextureRef PropTextures::Spark() {
  constexpr int kS = 128;
  Painter p(kS, kS);
  p.Shade([](float x, float y, Color) {
    const Vec2 d = (Vec2(x, y) - Vec2(64, 64)) / 64.0f;
    const float r = glm::length(d);
    // The colour is constant, so the shape lives in alpha alone. The glow has fallen to about 0.37
    // a third of the way out and to almost nothing at the rim.
    const float glow = std::exp(-r * r * 9);
    const float rays = std::exp(-std::abs(d.x) * 40) * std::exp(-std::abs(d.y) * 2.2f) +
                       std::exp(-std::abs(d.y) * 40) * std::exp(-std::abs(d.x) * 2.2f);
    const float a = std::clamp(glow + rays * 0.8f, 0.0f, 1.0f);
    return Color{1, 0.95f, 0.7f, a};
  });
  return p.Finish("spark");
}

engine::TextureRef PropTextures::Uniform() {
  constexpr int kS = 64;
  Painter p(kS, kS);
  const ValueNoise noise(840);
  p.Shade([&](float x, float y, Color) {
    // Alternate pixels get 0.9 and 1.0. The even picture size lets this checker carry on across a
    // repeat.
    const float weave = 0.9f + 0.1f * ((static_cast<int>(x) + static_cast<int>(y)) % 2);
    return Scale(Color{0.1f, 0.11f, 0.17f, 1}, weave * (0.85f + 0.3f * noise.Fractal(x / 8, y / 8, 3)));
  });
  return p.Finish("uniform", true);
}

engine::TextureRef PropTextures::ExitDoor() {
  constexpr int kW = 128;
  constexpr int kH = 256;
  Painter p(kW, kH);
  const ValueNoise noise(850);
  p.Shade([&](float x, float y, Color) {
    return Scale(Color{0.5f, 0.48f, 0.44f, 1}, 0.82f + 0.25f * noise.Fractal(x / 14, y / 14, 4));
  });
  // Wired glass in the upper half, dark with the night outside.
  p.FillRect(24, 30, 104, 120, Color{0.05f, 0.07f, 0.08f, 1});
  for (float x = 24; x < 104; x += 10) p.Line({x, 30}, {x, 120}, 1, Color{0.35f, 0.38f, 0.38f, 0.8f});
  for (float y = 30; y < 120; y += 10) p.Line({24, y}, {104, y}, 1, Color{0.35f, 0.38f, 0.38f, 0.8f});
  // The frame strips follow the mesh so that they cover the ends of the vertical wires.
  p.FillRect(20, 26, 108, 30, Color{0.2f, 0.2f, 0.2f, 1});
  p.FillRect(20, 120, 108, 124, Color{0.2f, 0.2f, 0.2f, 1});
  // The push bar and the kick plate.
  p.FillRect(14, 140, 114, 150, Color{0.75f, 0.75f, 0.72f, 1});
  p.FillRect(8, 220, 120, 250, Color{0.35f, 0.35f, 0.34f, 1});
  // The exit sign: a white figure running to a door on green.
  p.FillRect(30, 4, 98, 22, Color{0.05f, 0.6f, 0.25f, 1});
  p.FillRect(80, 7, 93, 19, Color{0.95f, 0.98f, 0.95f, 1});
  // Head, trunk, two legs from a shared hip at (48, 16), and an arm reaching toward the doorway.
  p.Disc({52, 8}, 2.5f, Color::White());
  p.Line({52, 11}, {48, 16}, 2, Color::White());
  p.Line({48, 16}, {44, 20}, 2, Color::White());
  p.Line({48, 16}, {54, 20}, 2, Color::White());
  p.Line({50, 12}, {58, 11}, 2, Color::White());
  return p.Finish("exitDoor");
}

}  // namespace content
