/*
 * Paints the tasks' pictures pixel by pixel from constant seeds and hand-placed coordinates, with
 * y growing downward. A public method opens a Painter of fixed size, lays a ground or starts
 * straight on the canvas, adds marks in layers and ends with Finish, which turns the result into a
 * named texture. The order of layers matters: a Shade that ignores the colour under it has to come
 * first, and later marks cover earlier ones. Both kinds of charm go through WriteHuda. Nothing
 * here keeps state between calls, so different pictures can be painted side by side.
 */
#include "content/textures/TaskTextures.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "content/textures/BrushKanji.h"
#include "content/textures/DrawRandom.h"
#include "content/textures/Painter.h"
#include "content/textures/ValueNoise.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;

// The clamp lets callers pass a t that overshoots. Paper at age 0.8 reaches 0.8 + 0.32 = 1.12 at
// the very edge where its noise is 1, and that simply gives b. Alpha is mixed along with the
// colour.
Color Mix(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Alpha stays as it is, so shading never thins the paint. Nothing is clamped here: a k above 1
// brightens and can push a channel past 1.
Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Spray paint: a soft, even line with a little overspray around it.
Brush Spray(Color color, float width, std::uint32_t seed) {
  Brush brush;
  brush.color = color;
  brush.width = width;
  brush.startPressure = 1.0f;
  brush.midPressure = 1.0f;
  brush.endPressure = 0.85f;
  brush.bristles = 0.08f;
  brush.dryness = 0;
  // The soft rim grows with the line: 34 wide gives about 6.1, 22 wide about 4.
  brush.softness = width * 0.18f;
  brush.seed = seed;
  return brush;
}

// A run of paint down the wall from where the can stopped.
void Drip(Painter& p, Vec2 from, float length, float width, Color color) {
  p.Line(from, from + Vec2(0, length), width, color);
  p.Disc(from + Vec2(0, length), width * 0.75f, color);
}

// A loose letter-like loop: what a tag's hand does at speed.
std::vector<Vec2> TagLetter(DrawRandom& r, Vec2 origin, float size) {
  std::vector<Vec2> points;
  // The points zigzag: even ones land above the origin's y, odd ones below. At size 110 each step
  // moves 16.5 to the right with up to 11 of jitter either way, so two neighbours can fold back
  // over each other and the stroke looks hurried.
  const int turns = r.Range(3, 6);
  for (int i = 0; i < turns; ++i) {
    const float x = origin.x + size * (0.15f * static_cast<float>(i) + r.Range(-0.1f, 0.1f));
    const float y = origin.y + size * (i % 2 == 0 ? r.Range(-0.5f, -0.2f) : r.Range(0.2f, 0.5f));
    points.emplace_back(x, y);
  }
  return points;
}

// Lays a blotchy elliptical stain over what is already painted, blending by alpha so that it works
// on a clear ground as well as on an opaque one. Both radii must be above zero, as they divide.
void Grime(Painter& p, Vec2 centre, Vec2 radii, Color color, std::uint32_t seed) {
  const ValueNoise noise(seed);
  p.Shade([&](float x, float y, Color under) {
    const Vec2 d((x - centre.x) / radii.x, (y - centre.y) / radii.y);
    const float r = glm::length(d);
    const float n = noise.Fractal(x / 14, y / 14, 4);
    // The first factor is full out to 0.6 of the radii and fades to nothing at 1.1, so a stain
    // reaches a tenth beyond them. The second breaks it into patches: noise below about 0.22
    // leaves a hole, above about 0.84 it is solid.
    const float a = std::clamp((1.1f - r) * 2.0f, 0.0f, 1.0f) * std::clamp(n * 1.6f - 0.35f, 0.0f, 1.0f);
    if (a <= 0) return under;
    const float outA = a * color.a + under.a * (1 - a * color.a);
    // With a clear colour on a clear pixel outA is 0, and the division below would fail.
    if (outA <= 0) return under;
    // The new colour's share of the result. With a at 0.5 and color.a at 0.9, a clear pixel gets
    // outA 0.45 and k 1, the pure stain colour; an opaque pixel keeps alpha 1 and takes 0.45 of
    // it.
    const float k = a * color.a / outA;
    return Color{under.r + (color.r - under.r) * k, under.g + (color.g - under.g) * k,
                 under.b + (color.b - under.b) * k, outA};
  });
}

// Rough washi: warm off-white with fibres and a slightly yellowed edge.
void Paper(Painter& p, Color base, std::uint32_t seed, float age) {
  const ValueNoise fibre(seed);
  const float w = static_cast<float>(p.Width());
  const float h = static_cast<float>(p.Height());
  // Each pixel is replaced whatever was there, so the paper must be laid before any writing.
  p.Shade([&](float x, float y, Color) {
    // Noise stretched far more along y than along x gives long upright streaks, the fibres.
    const float n = fibre.Fractal(x / 6, y / 40, 3);
    const float speck = fibre.At(x / 1.5f + 300, y / 1.5f);
    // Runs from 0 at the nearest border to 1 a quarter of the width inside, 32 pixels on a 128
    // wide strip; the yellowing fades over that band.
    const float edge = std::min({x, y, w - x, h - y}) / (w * 0.25f);
    const float yellow = age * (1 - std::clamp(edge, 0.0f, 1.0f)) + age * 0.4f * fibre.At(x / 30 + 50, y / 30);
    Color c = Mix(base, Color{0.72f, 0.6f, 0.38f, 1}, yellow);
    c = Scale(c, 0.92f + 0.1f * n - (speck > 0.93f ? 0.25f : 0));
    return c;
  });
}

// Clears the pixels that lie nearer to a border than a noisy distance scaled by depth. It takes
// away frame and ink along with the paper, so it has to run after all other painting.
void TornEdges(Painter& p, std::uint32_t seed, float depth) {
  const ValueNoise noise(seed);
  const float w = static_cast<float>(p.Width());
  const float h = static_cast<float>(p.Height());
  p.Shade([&](float x, float y, Color under) {
    const float dx = std::min(x, w - x);
    const float dy = std::min(y, h - y);
    // x / 5 + y / 5 changes along upright and level edges alike, so one formula serves all four
    // sides. The offsets 0, 40, 80 and 120 give each quarter of the picture its own stretch of
    // noise, so opposite edges don't tear alike.
    const float jag = depth * noise.Fractal(x / 5 + y / 5, (x > w / 2 ? 40.0f : 0.0f) + (y > h / 2 ? 80.0f : 0.0f), 3);
    return std::min(dx, dy) < jag ? Color::Clear() : under;
  });
}

// A square seal stamped in vermilion, a little patchy as a stamp comes out.
void Seal(Painter& p, Vec2 centre, float size, std::uint32_t seed) {
  const Color red{0.78f, 0.1f, 0.07f, 0.92f};
  const ValueNoise patch(seed);
  const float half = size * 0.5f;
  // The stamp is drawn on a layer of its own, the same size as the target so that coordinates
  // match. The patchy ink can then thin the seal alone and leave the paper's pixels untouched.
  Painter stamp(p.Width(), p.Height());
  stamp.FillRect(centre.x - half, centre.y - half, centre.x + half, centre.y + half, red);
  // Leaves a red border one tenth of the size wide, 3.4 pixels for a seal of 34.
  stamp.FillRect(centre.x - half + size * 0.1f, centre.y - half + size * 0.1f, centre.x + half - size * 0.1f,
                 centre.y + half - size * 0.1f, Color{1, 1, 1, 1});
  // White lines cut in the red field: the seal's characters.
  for (int i = 0; i < 3; ++i) {
    const float y = centre.y - half * 0.5f + static_cast<float>(i) * half * 0.5f;
    stamp.Line({centre.x - half * 0.6f, y}, {centre.x + half * 0.6f, y}, size * 0.09f, red);
  }
  stamp.Line({centre.x, centre.y - half * 0.7f}, {centre.x, centre.y + half * 0.7f}, size * 0.09f, red);
  for (int y = 0; y < p.Height(); ++y) {
    for (int x = 0; x < p.Width(); ++x) {
      const Color c = stamp.Get(x, y);
      // White on the stamp layer is a mask, not ink: those pixels are skipped and the paper shows
      // through.
      if (c.a <= 0 || (c.r > 0.95f && c.g > 0.95f)) continue;
      // Noise below about 0.17 leaves no ink, above about 0.72 the full red.
      const float ink =
          std::clamp(patch.Fractal(static_cast<float>(x) / 3, static_cast<float>(y) / 3, 2) * 1.8f - 0.3f, 0.0f, 1.0f);
      p.Blend(x, y, c.WithAlpha(c.a * ink));
    }
  }
}

// The dry brush for writing and smears. The pressures stay at Brush's defaults; callers change the
// returned copy when they need a wetter or a drier stroke.
Brush Ink(Color color, float width, std::uint32_t seed) {
  Brush brush;
  brush.color = color;
  brush.width = width;
  brush.bristles = 0.4f;
  brush.dryness = 0.35f;
  brush.softness = 1.2f;
  brush.seed = seed;
  return brush;
}

// What one charm says, glyphs from top to bottom. The views don't own their text, so they must
// point at something that outlives the painting, as the literals used here do.
struct HudaWriting {
  std::vector<std::string_view> glyphs;
  bool redTitle = false;
};

// Indexed by variant. Raising kHudaVariants without adding a row still compiles and gives a charm
// with no large glyphs, only the scribble and the seal.
const HudaWriting kHudaWritings[TaskTextures::kHudaVariants] = {
    {{"封", "禁"}, false},
    {{"呪", "死"}, true},
    {{"禁", "止"}, false},
    {{"鬼", "封"}, true},
};

// Paints a whole charm from the paper up. Every random part takes its seed from the one passed in,
// with a different offset, so two charms differ in grain, strokes and seal as soon as their seeds
// differ.
engine::TextureRef WriteHuda(const std::string& name, const HudaWriting& writing, std::uint32_t seed, float age,
                             Color ink, bool torn) {
  constexpr int kW = 128;
  constexpr int kH = 384;
  Painter p(kW, kH);
  Paper(p, Color{0.93f, 0.9f, 0.8f, 1}, seed, age);
  // A thin red frame ruled inside the edge.
  const Color frame{0.72f, 0.12f, 0.08f, 0.85f};
  p.Line({8, 8}, {kW - 8.0f, 8}, 2.5f, frame);
  p.Line({8, kH - 8.0f}, {kW - 8.0f, kH - 8.0f}, 2.5f, frame);
  p.Line({8, 8}, {8, kH - 8.0f}, 2.5f, frame);
  p.Line({kW - 8.0f, 8}, {kW - 8.0f, kH - 8.0f}, 2.5f, frame);
  // A red scrawl at the head, as many charms carry above their text.
  if (writing.redTitle) {
    Brush red = Ink(frame.WithAlpha(0.95f), 5, seed + 11);
    p.Stroke({{30, 26}, {64, 18}, {98, 28}, {70, 40}, {40, 36}}, red);
  }
  float y = 44;
  const float size = 88;
  // Multiplying by 7 keeps neighbouring variants' glyph seeds apart: seed 100 uses 701 and 702,
  // seed 101 uses 708 and 709.
  std::uint32_t s = seed * 7u;
  for (std::string_view glyph : writing.glyphs) {
    BrushKanji::Write(p, glyph, {(kW - size) * 0.5f, y}, size, Ink(ink, 13, ++s));
    y += size + 10;
  }
  // The scribble fills what the glyphs leave. Two of them bring y to 44 + 2 * 98 = 240, so 84
  // pixels remain, ending above the seal's top edge at 333. A third would bring y to 338 and make
  // the room negative, so the layout holds two at this size.
  BrushKanji::Scribble(p, {64, y + 4}, kH - 60 - y, 16, Ink(ink, 3.2f, seed + 5));
  Seal(p, {64, kH - 34.0f}, 34, seed + 3);
  if (torn) TornEdges(p, seed + 9, 7);
  return p.Finish(name);
}

}  // namespace

engine::TextureRef TaskTextures::Grafiti() {
  constexpr int kW = 512;
  constexpr int kH = 256;
  Painter p(kW, kH);
  // The letters, brushes and drips share this one sequence, so an added or removed draw changes
  // all that are drawn after it.
  DrawRandom r(404);
  const Color red{0.72f, 0.05f, 0.06f, 0.95f};
  const Color black{0.05f, 0.05f, 0.06f, 0.95f};
  const Color green{0.35f, 0.85f, 0.2f, 0.9f};
  // Overspray haze behind the tag.
  Grime(p, {250, 120}, {230, 90}, red.WithAlpha(0.18f), 77);
  // The tag: letters outlined in black, filled red.
  std::vector<std::vector<Vec2>> letters;
  // The points are kept, because both passes below must follow the same path.
  for (int i = 0; i < 5; ++i) letters.push_back(TagLetter(r, {50.0f + 82.0f * static_cast<float>(i), 118}, 110));
  // All the outlines go down before any fill, so one letter's black never covers its neighbour's
  // red. Widths 34 and 22 leave a rim of about 6 on each side.
  for (const auto& letter : letters) p.Stroke(letter, Spray(black, 34, r.Next()));
  for (const auto& letter : letters) p.Stroke(letter, Spray(red, 22, r.Next()));
  // Drips where the paint pooled.
  for (int i = 0; i < 9; ++i) {
    // The lowest start plus the longest run ends at 165 + 80 = 245, which leaves room for the bead
    // above the bottom edge at 256.
    const Vec2 from(r.Range(60.0f, 460.0f), r.Range(130.0f, 165.0f));
    Drip(p, from, r.Range(20.0f, 80.0f), r.Range(3.0f, 5.5f), red);
  }
  // A green underline and a scrawled crossed-out circle.
  p.Stroke({{40, 205}, {200, 214}, {380, 200}, {470, 210}}, Spray(green, 12, 5));
  p.Stroke({{420, 40}, {470, 30}, {490, 70}, {455, 95}, {415, 75}, {425, 42}}, Spray(black, 9, 6));
  p.Stroke({{415, 35}, {495, 95}}, Spray(black, 8, 7));
  p.Spatter({250, 120}, 240, 500, 2.2f, black.WithAlpha(0.5f), 99);
  return p.Finish("grafiti");
}

engine::TextureRef TaskTextures::FaceDirt() {
  constexpr int kS = 256;
  Painter p(kS, kS);
  const Color grime{0.16f, 0.11f, 0.07f, 0.9f};
  // The print itself, strongest at brow, cheekbones and chin, then grime worked into it.
  p.Ellipse({128, 120}, {62, 84}, grime.WithAlpha(0.45f), 14);
  for (const Vec2 bone : {Vec2(128, 70), Vec2(92, 128), Vec2(164, 128), Vec2(128, 196)}) {
    p.Ellipse(bone, {26, 18}, grime.WithAlpha(0.35f), 10);
  }
  Grime(p, {128, 118}, {78, 98}, grime, 31);
  // Where the face pressed hardest: brow, cheeks, chin; the eyes and the open mouth stay hollow.
  p.Shade([&](float x, float y, Color under) {
    auto hollow = [&](Vec2 c, Vec2 r) { return glm::length(Vec2((x - c.x) / r.x, (y - c.y) / r.y)) < 1; };
    if (hollow({98, 100}, {17, 12}) || hollow({158, 100}, {17, 12}) || hollow({128, 168}, {20, 14})) {
      return under.WithAlpha(under.a * 0.15f);
    }
    return under;
  });
  Brush smear = Ink(grime.WithAlpha(0.55f), 14, 40);
  smear.bristles = 0.7f;
  smear.dryness = 0.6f;
  DrawRandom r(33);
  for (int i = 0; i < 7; ++i) {
    const float x = r.Range(70.0f, 186.0f);
    // The smears begin around the mouth and end at 220 to 250, below the chin mark at 196, which
    // gives the downward drag.
    p.Stroke({{x, r.Range(150.0f, 190.0f)}, {x + r.Range(-6.0f, 6.0f), r.Range(220.0f, 250.0f)}}, smear);
  }
  p.Spatter({128, 120}, 110, 160, 2.0f, grime.WithAlpha(0.6f), 35);
  return p.Finish("faceDirt");
}

// Each hand is described once in upright local coordinates, with the palm at the origin and the
// fingers toward negative y, then placed by its own palm, angle and size.
engine::TextureRef TaskTextures::HandDirt() {
  constexpr int kS = 256;
  Painter p(kS, kS);
  const Color dirt{0.24f, 0.08f, 0.05f, 0.88f};
  const struct {
    Vec2 palm;
    float angle;
    float size;
  } hands[] = {{{80, 110}, -0.25f, 1.0f}, {{175, 90}, 0.2f, 0.9f}, {{140, 185}, -0.05f, 0.8f}};
  std::uint32_t seed = 60;
  for (const auto& hand : hands) {
    const float c = std::cos(hand.angle);
    const float s = std::sin(hand.angle);
    // Turns the point, scales it, then moves it to the palm. For the second hand (angle 0.2, size
    // 0.9) the fingertip {-6, -76} turns to about {9.2, -75.7}, shrinks to {8.3, -68.1} and lands
    // at {183.3, 21.9}.
    auto at = [&](Vec2 local) {
      return hand.palm + Vec2(local.x * c - local.y * s, local.x * s + local.y * c) * hand.size;
    };
    p.Ellipse(at({0, 0}), Vec2(26, 30) * hand.size, dirt, 3);
    // Four fingers and a thumb, each a stroke from the palm out.
    const Vec2 tips[] = {{-20, -68}, {-6, -76}, {8, -74}, {22, -62}, {-44, -12}};
    const Vec2 roots[] = {{-17, -26}, {-6, -30}, {6, -29}, {17, -24}, {-24, 2}};
    // Roots and tips are paired by index, and index 4 is the thumb, drawn with a wider brush. The
    // two arrays must keep the same order and length.
    for (int f = 0; f < 5; ++f) {
      Brush finger = Ink(dirt, f == 4 ? 16 : 13, ++seed);
      finger.bristles = 0.12f;
      finger.dryness = 0;
      finger.endPressure = 0.85f;
      p.Stroke({at(roots[f]), at((roots[f] + tips[f]) * 0.5f), at(tips[f])}, finger);
    }
    // The hand slid down: streaks below the palm.
    Brush drag = Ink(dirt.WithAlpha(0.5f), 10, ++seed);
    drag.bristles = 0.8f;
    drag.dryness = 0.7f;
    // The streaks go through the same transform, so they follow the hand's tilt instead of falling
    // straight down.
    for (float dx : {-14.0f, 0.0f, 14.0f}) p.Stroke({at({dx, 20}), at({dx + 3, 70})}, drag);
  }
  p.Spatter({128, 128}, 120, 120, 1.8f, dirt.WithAlpha(0.5f), 70);
  return p.Finish("handDirt");
}

engine::TextureRef TaskTextures::Huda(int variant) {
  // An out-of-range variant is drawn as the nearest valid one and named after it: 9 gives "huda3".
  // This also keeps the table lookup in bounds.
  variant = std::clamp(variant, 0, kHudaVariants - 1);
  return WriteHuda("huda" + std::to_string(variant), kHudaWritings[variant], 100u + static_cast<std::uint32_t>(variant),
                   0.25f, Color{0.06f, 0.05f, 0.05f, 0.95f}, false);
}

// Differs from the plain charms by its arguments alone: age 0.8 against 0.25 yellows the paper
// much further, and the torn flag turns on the ragged edges.
engine::TextureRef TaskTextures::CursedHuda() {
  return WriteHuda("cursedHuda", {{"呪", "封"}, true}, 190, 0.8f, Color{0.55f, 0.04f, 0.04f, 0.95f}, true);
}

// Layers run from back to front: head, body, arms, legs, then the thread that has to lie over the
// straw, then the paper, its writing and the nail.
engine::TextureRef TaskTextures::StrawDoll() {
  constexpr int kW = 256;
  constexpr int kH = 384;
  Painter p(kW, kH);
  DrawRandom r(500);
  const Color straws[] = {
      {0.74f, 0.62f, 0.34f, 1}, {0.62f, 0.5f, 0.26f, 1}, {0.82f, 0.72f, 0.45f, 1}, {0.5f, 0.4f, 0.2f, 1}};
  // Scatters count straws across a band of the given thickness between two points. The points must
  // differ, or the direction can't be normalized.
  auto bundle = [&](Vec2 from, Vec2 to, float thickness, int count) {
    const Vec2 along = glm::normalize(to - from);
    const Vec2 across(-along.y, along.x);
    for (int i = 0; i < count; ++i) {
      const float off = r.Range(-0.5f, 0.5f) * thickness;
      Brush straw;
      // Range must leave out its upper bound for whole numbers, since 4 would index past the four
      // colours.
      straw.color = straws[r.Range(0, 4)];
      straw.width = r.Range(2.2f, 3.6f);
      straw.bristles = 0.15f;
      straw.dryness = 0;
      straw.startPressure = 0.8f;
      straw.midPressure = 1;
      straw.endPressure = 0.6f;
      straw.seed = r.Next();
      // Ragged ends: a straw may start up to 12 before from and run up to 18 past to. Its sideways
      // offset is also scaled by 0.8 to 1.3, so in the body, 62 thick, a straw 31 off centre can
      // end about 40 off.
      const Vec2 a = from + across * off - along * r.Range(0.0f, 12.0f);
      const Vec2 b = to + across * (off * r.Range(0.8f, 1.3f)) + along * r.Range(0.0f, 18.0f);
      p.Stroke({a, (a + b) * 0.5f + across * r.Range(-2.0f, 2.0f), b}, straw);
    }
  };
  // The head: straws bent round over the top and tied off at the neck.
  for (int i = 0; i < 60; ++i) {
    // One value bends the whole straw, so the straws fan out without crossing at random. At bulge
    // 1 the x values are 136, 168, 158 and 142: close together at the crown, widest at y 62,
    // gathered again at the neck.
    const float bulge = r.Range(-1.0f, 1.0f);
    Brush straw;
    straw.color = straws[r.Range(0, 4)];
    straw.width = r.Range(2.2f, 3.4f);
    straw.bristles = 0.15f;
    straw.dryness = 0;
    straw.seed = r.Next();
    p.Stroke({{128 + bulge * 8, 24}, {128 + bulge * 40, 62}, {128 + bulge * 30, 100}, {128 + bulge * 14, 124}}, straw);
  }
  bundle({128, 120}, {128, 300}, 62, 90);  // body
  bundle({40, 150}, {216, 150}, 26, 40);   // arms
  bundle({110, 290}, {90, 370}, 22, 26);   // legs
  bundle({146, 290}, {166, 370}, 22, 26);
  const Color thread{0.7f, 0.06f, 0.06f, 1};
  for (float y : {118.0f, 128.0f}) p.Line({100, y}, {156, y + 2}, 4, thread);  // neck
  for (float x : {70.0f, 186.0f}) p.Line({x, 136}, {x + 2, 166}, 4, thread);   // wrists
  for (float y : {262.0f, 272.0f}) p.Line({94, y}, {162, y + 1}, 4, thread);   // waist
  // A rusty nail through the chest, and the paper with a name pinned under it.
  p.FillRect(104, 170, 152, 240, Color{0.9f, 0.87f, 0.78f, 0.95f});
  Brush ink = Ink(Color{0.08f, 0.05f, 0.05f, 0.95f}, 5, 510);
  BrushKanji::Write(p, "呪", {108, 176}, 40, ink);
  BrushKanji::Scribble(p, {128, 218}, 22, 9, Ink(ink.color, 2, 511));
  p.Disc({128, 186}, 8, Color{0.32f, 0.2f, 0.14f, 1});
  p.Disc({126, 184}, 4, Color{0.5f, 0.34f, 0.24f, 1});
  p.Line({128, 194}, {128, 214}, 3, Color{0.38f, 0.16f, 0.1f, 0.7f});  // rust running down
  return p.Finish("strawDoll");
}

engine::TextureRef TaskTextures::LockerSteel() {
  constexpr int kS = 128;
  Painter p(kS, kS);
  const ValueNoise noise(600);
  const Color paint{0.43f, 0.5f, 0.5f, 1};
  p.Shade([&](float x, float y, Color) {
    const float n = noise.Fractal(x / 16, y / 16, 4);
    // Only noise above about 0.66 rusts, and it is full near 0.97, so the rust stays in separate
    // patches. The longer scale along y draws them into runs.
    const float rust = std::clamp(noise.Fractal(x / 9 + 40, y / 30, 3) * 3.2f - 2.1f, 0.0f, 1.0f);
    return Mix(Scale(paint, 0.85f + 0.25f * n), Color{0.42f, 0.24f, 0.12f, 1}, rust);
  });
  return p.Finish("lockerSteel", true);
}

engine::TextureRef TaskTextures::LockerDoor() {
  constexpr int kW = 128;
  constexpr int kH = 256;
  Painter p(kW, kH);
  const ValueNoise noise(610);
  const Color paint{0.45f, 0.52f, 0.52f, 1};
  p.Shade([&](float x, float y, Color) {
    const float n = noise.Fractal(x / 14, y / 14, 4);
    // Rust creeps in from the bottom and from the edges.
    const float rust = std::clamp(noise.Fractal(x / 8, y / 25 + 9, 3) * 2.4f - 1.9f + (y / kH) * 0.6f, 0.0f, 1.0f);
    return Mix(Scale(paint, 0.88f + 0.2f * n), Color{0.4f, 0.22f, 0.1f, 1}, rust);
  });
  // The door's seam and a raised border.
  const Color shadow{0.08f, 0.09f, 0.09f, 0.8f};
  const Color light{0.75f, 0.8f, 0.8f, 0.35f};
  p.FillRect(0, 0, kW, 3, shadow);
  p.FillRect(0, kH - 3.0f, kW, kH, shadow);
  p.FillRect(0, 0, 3, kH, shadow);
  p.FillRect(kW - 3.0f, 0, kW, kH, shadow);
  p.FillRect(6, 6, kW - 6.0f, 8, light);
  // Vent slots at the top and near the bottom.
  for (int i = 0; i < 5; ++i) {
    // Five slots, 9 apart and 4 high, from 20 to 60. The lit row under each makes it look pressed
    // into the sheet.
    const float y = 20 + 9.0f * static_cast<float>(i);
    p.FillRect(30, y, 98, y + 4, Color{0.03f, 0.03f, 0.03f, 0.95f});
    p.FillRect(30, y + 4, 98, y + 5, light);
  }
  for (int i = 0; i < 3; ++i) {
    const float y = 214 + 9.0f * static_cast<float>(i);
    p.FillRect(30, y, 98, y + 4, Color{0.03f, 0.03f, 0.03f, 0.95f});
  }
  // Name card holder and the handle with its lock hole.
  p.FillRect(40, 78, 88, 96, Color{0.85f, 0.83f, 0.74f, 1});
  p.FillRect(40, 78, 88, 80, shadow);
  p.FillRect(102, 112, 114, 150, Color{0.18f, 0.19f, 0.2f, 1});
  p.FillRect(103, 113, 106, 149, light);
  p.Disc({108, 160}, 3, Color{0.02f, 0.02f, 0.02f, 1});
  // Dents and scratches.
  DrawRandom r(620);
  for (int i = 0; i < 14; ++i) {
    const Vec2 a(r.Range(8.0f, 120.0f), r.Range(10.0f, 246.0f));
    p.Line(a, a + Vec2(r.Range(-18.0f, 18.0f), r.Range(-6.0f, 6.0f)), 1, Color{0.8f, 0.82f, 0.8f, 0.35f});
  }
  return p.Finish("lockerDoor");
}

engine::TextureRef TaskTextures::CrumpledPaper() {
  constexpr int kS = 128;
  Painter p(kS, kS);
  DrawRandom r(700);
  // Creases: facets of a Voronoi pattern, each lit a little differently.
  std::vector<Vec2> seeds;
  std::vector<float> shade;
  for (int i = 0; i < 26; ++i) {
    seeds.emplace_back(r.Range(0.0f, 128.0f), r.Range(0.0f, 128.0f));
    shade.push_back(r.Range(0.72f, 1.0f));
  }
  p.Shade([&](float x, float y, Color) {
    float best = 1e9f, second = 1e9f;
    int which = 0;
    for (std::size_t i = 0; i < seeds.size(); ++i) {
      Vec2 d = Vec2(x, y) - seeds[i];
      // Takes the shorter way round the tile: a distance of 120 becomes 120 - 128 = -8, so a seed
      // near one edge also shapes the facet across the opposite edge.
      d.x -= 128 * std::round(d.x / 128);  // wraps, so the ball has no seam
      d.y -= 128 * std::round(d.y / 128);
      const float dist = glm::length(d);
      if (dist < best) {
        // The old best has to move to second before it is overwritten; the gap between the two is
        // what finds the creases.
        second = best;
        best = dist;
        which = static_cast<int>(i);
      } else if (dist < second) {
        second = dist;
      }
    }
    // On the line between two facets both distances are equal and crease is 0, which darkens the
    // pixel to three quarters. Once the gap reaches 3 pixels the facet has its full shade.
    const float crease = std::clamp((second - best) / 3, 0.0f, 1.0f);
    const float k = shade[which] * (0.75f + 0.25f * crease);
    return Color{0.92f * k, 0.91f * k, 0.87f * k, 1};
  });
  // Ruled lines and a little handwriting: it was a page of notes.
  for (int i = 0; i < 8; ++i) p.Line({0, 10 + 16.0f * i}, {128, 12 + 16.0f * i}, 1, Color{0.45f, 0.55f, 0.8f, 0.4f});
  Brush pencil = Ink(Color{0.2f, 0.2f, 0.25f, 0.6f}, 1.6f, 710);
  BrushKanji::Scribble(p, {20, 20}, 90, 10, pencil);
  return p.Finish("crumpledPaper", true);
}

engine::TextureRef TaskTextures::CanWrap() {
  constexpr int kW = 128;
  constexpr int kH = 64;
  Painter p(kW, kH, Color{0.75f, 0.08f, 0.1f, 1});
  p.FillRect(0, 0, kW, 5, Color{0.75f, 0.76f, 0.78f, 1});
  p.FillRect(0, kH - 5.0f, kW, kH, Color{0.75f, 0.76f, 0.78f, 1});
  p.FillRect(0, 24, kW, 38, Color{0.95f, 0.95f, 0.92f, 1});
  for (int i = 0; i < 4; ++i) p.FillRect(12 + 30.0f * i, 27, 30 + 30.0f * i, 35, Color{0.75f, 0.08f, 0.1f, 1});
  const ValueNoise noise(720);
  // Runs after the bands and blocks are painted, so the dents shade the print and the metal rims
  // alike.
  p.Shade([&](float x, float y, Color under) {
    const float dent = noise.Fractal(x / 10, y / 10, 2);
    return Scale(under, 0.8f + 0.3f * dent);
  });
  return p.Finish("canWrap", true);
}

engine::TextureRef TaskTextures::SnackBag() {
  constexpr int kS = 128;
  Painter p(kS, kS);
  const ValueNoise noise(730);
  p.Shade([&](float x, float y, Color) {
    const float wrinkle = noise.Fractal(x / 7, y / 18, 3);
    // The cube keeps the shine on the peaks: a wrinkle of 0.5 gives 0.175, while 0.9 gives 1.02,
    // which Mix cuts to 1.
    const Color foil = Mix(Color{0.95f, 0.72f, 0.1f, 1}, Color{1, 0.95f, 0.7f, 1}, std::pow(wrinkle, 3.0f) * 1.4f);
    return Scale(foil, 0.75f + 0.35f * wrinkle);
  });
  p.Disc({64, 64}, 30, Color{0.85f, 0.15f, 0.1f, 1});
  p.Disc({64, 64}, 20, Color{1, 0.9f, 0.4f, 1});
  p.FillRect(0, 0, kS, 10, Color{0.3f, 0.3f, 0.32f, 1});
  return p.Finish("snackBag", true);
}

engine::TextureRef TaskTextures::BinSteel() {
  constexpr int kS = 128;
  Painter p(kS, kS, Color{0.3f, 0.32f, 0.33f, 1});
  const ValueNoise noise(740);
  p.Shade([&](float x, float y, Color under) { return Scale(under, 0.8f + 0.35f * noise.Fractal(x / 12, y / 12, 3)); });
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      // Odd rows shift by 8, half the spacing, to stagger the holes. They are opaque dark paint,
      // not openings, and are drawn after the shading so that the noise doesn't lighten them.
      p.Disc({8 + 16.0f * col + (row % 2) * 8.0f, 8 + 16.0f * row}, 4, Color{0.02f, 0.02f, 0.02f, 1});
    }
  }
  return p.Finish("binSteel", true);
}

}  // namespace content
