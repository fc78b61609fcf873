/*
 * Draws kanji as brush strokes from a table of points in a unit square. Write looks a glyph up,
 * shifts its points a little, scales them to pixels and hands them to the Painter stroke by
 * stroke, with the pressure set by how each stroke ends. Scribble uses no table and fills a column
 * with random short strokes. All randomness comes from the ink's seed, so equal arguments give
 * equal strokes, and two papers need different seeds to look different.
 */
#include "content/textures/BrushKanji.h"

#include <map>

#include "content/textures/DrawRandom.h"

namespace content {

namespace {

using engine::Vec2;

// How the brush leaves the paper; Write turns this into pressures.
enum class Tip { Stop, Sweep, Dot };

struct KanjiStroke {
  std::vector<Vec2> points;  // in the unit square, y down
  Tip tip = Tip::Stop;
};

using Glyph = std::vector<KanjiStroke>;

const std::map<std::string_view, Glyph>& Table() {
  constexpr Tip S = Tip::Stop;
  constexpr Tip W = Tip::Sweep;
  constexpr Tip D = Tip::Dot;
  // Built once, on the first call, and only read afterwards. The keys are views of string
  // literals, so the views that Glyphs returns stay valid for the whole run.
  static const std::map<std::string_view, Glyph> table = {
      {"封",
       {{{{0.12f, 0.22f}, {0.40f, 0.20f}}, S},
        {{{0.26f, 0.06f}, {0.26f, 0.42f}}, S},
        {{{0.06f, 0.43f}, {0.45f, 0.40f}}, S},
        {{{0.10f, 0.61f}, {0.40f, 0.59f}}, S},
        {{{0.26f, 0.47f}, {0.26f, 0.86f}}, S},
        {{{0.05f, 0.93f}, {0.47f, 0.83f}}, W},
        {{{0.52f, 0.32f}, {0.96f, 0.30f}}, S},
        {{{0.80f, 0.07f}, {0.80f, 0.86f}, {0.71f, 0.80f}}, W},
        {{{0.60f, 0.50f}, {0.67f, 0.62f}}, D}}},
      {"禁",
       {{{{0.08f, 0.18f}, {0.44f, 0.17f}}, S},
        {{{0.26f, 0.04f}, {0.26f, 0.46f}}, S},
        {{{0.25f, 0.20f}, {0.07f, 0.40f}}, W},
        {{{0.29f, 0.23f}, {0.43f, 0.34f}}, D},
        {{{0.54f, 0.18f}, {0.94f, 0.17f}}, S},
        {{{0.74f, 0.04f}, {0.74f, 0.46f}}, S},
        {{{0.73f, 0.20f}, {0.54f, 0.42f}}, W},
        {{{0.76f, 0.22f}, {0.97f, 0.43f}}, W},
        {{{0.28f, 0.54f}, {0.72f, 0.53f}}, S},
        {{{0.10f, 0.66f}, {0.90f, 0.65f}}, S},
        {{{0.50f, 0.66f}, {0.50f, 0.94f}, {0.43f, 0.89f}}, W},
        {{{0.31f, 0.76f}, {0.19f, 0.89f}}, W},
        {{{0.69f, 0.76f}, {0.81f, 0.88f}}, D}}},
      {"呪",
       {{{{0.08f, 0.32f}, {0.10f, 0.64f}}, S},
        {{{0.08f, 0.32f}, {0.30f, 0.31f}, {0.28f, 0.62f}}, S},
        {{{0.10f, 0.60f}, {0.28f, 0.60f}}, S},
        {{{0.44f, 0.10f}, {0.46f, 0.44f}}, S},
        {{{0.44f, 0.10f}, {0.88f, 0.09f}, {0.86f, 0.43f}}, S},
        {{{0.46f, 0.42f}, {0.86f, 0.42f}}, S},
        {{{0.57f, 0.46f}, {0.55f, 0.70f}, {0.37f, 0.93f}}, W},
        {{{0.72f, 0.46f}, {0.72f, 0.86f}, {0.80f, 0.90f}, {0.94f, 0.88f}, {0.95f, 0.76f}}, W}}},
      {"凶",
       {{{{0.70f, 0.18f}, {0.48f, 0.44f}, {0.28f, 0.66f}}, W},
        {{{0.32f, 0.24f}, {0.52f, 0.44f}, {0.74f, 0.66f}}, W},
        {{{0.12f, 0.34f}, {0.12f, 0.88f}, {0.88f, 0.88f}}, S},
        {{{0.88f, 0.30f}, {0.88f, 0.93f}}, S}}},
      {"死",
       {{{{0.06f, 0.10f}, {0.94f, 0.09f}}, S},
        {{{0.30f, 0.13f}, {0.16f, 0.40f}}, W},
        {{{0.24f, 0.28f}, {0.45f, 0.28f}, {0.35f, 0.56f}, {0.09f, 0.82f}}, W},
        {{{0.19f, 0.44f}, {0.32f, 0.55f}}, D},
        {{{0.54f, 0.48f}, {0.80f, 0.35f}}, W},
        {{{0.58f, 0.20f}, {0.58f, 0.82f}, {0.66f, 0.88f}, {0.93f, 0.86f}, {0.94f, 0.73f}}, W}}},
      {"大",
       {{{{0.10f, 0.34f}, {0.90f, 0.32f}}, S},
        {{{0.50f, 0.07f}, {0.48f, 0.42f}, {0.11f, 0.91f}}, W},
        {{{0.52f, 0.44f}, {0.92f, 0.90f}}, W}}},
      {"止",
       {{{{0.50f, 0.08f}, {0.50f, 0.86f}}, S},
        {{{0.52f, 0.42f}, {0.84f, 0.41f}}, S},
        {{{0.26f, 0.36f}, {0.26f, 0.86f}}, S},
        {{{0.06f, 0.89f}, {0.94f, 0.87f}}, S}}},
      {"王",
       {{{{0.16f, 0.14f}, {0.84f, 0.13f}}, S},
        {{{0.22f, 0.50f}, {0.78f, 0.49f}}, S},
        {{{0.50f, 0.14f}, {0.50f, 0.87f}}, S},
        {{{0.07f, 0.89f}, {0.93f, 0.87f}}, S}}},
      {"鬼",
       {{{{0.44f, 0.02f}, {0.36f, 0.12f}}, W},
        {{{0.20f, 0.14f}, {0.22f, 0.50f}}, S},
        {{{0.20f, 0.14f}, {0.80f, 0.13f}, {0.78f, 0.49f}}, S},
        {{{0.22f, 0.31f}, {0.78f, 0.31f}}, S},
        {{{0.50f, 0.14f}, {0.50f, 0.49f}}, S},
        {{{0.22f, 0.48f}, {0.78f, 0.48f}}, S},
        {{{0.40f, 0.50f}, {0.34f, 0.72f}, {0.10f, 0.92f}}, W},
        {{{0.60f, 0.50f}, {0.60f, 0.86f}, {0.70f, 0.91f}, {0.92f, 0.89f}, {0.93f, 0.78f}}, W},
        {{{0.80f, 0.56f}, {0.70f, 0.70f}, {0.86f, 0.72f}}, W}}},
  };
  return table;
}

}  // namespace

bool BrushKanji::Knows(std::string_view glyph) { return Table().contains(glyph); }

std::vector<std::string_view> BrushKanji::Glyphs() {
  std::vector<std::string_view> glyphs;
  // The order is that of the map's sorted keys, not the order in which the table is written.
  for (const auto& [glyph, strokes] : Table()) glyphs.push_back(glyph);
  return glyphs;
}

void BrushKanji::Write(Painter& painter, std::string_view glyph, Vec2 topLeft, float size, const Brush& ink) {
  const auto found = Table().find(glyph);
  if (found == Table().end()) return;
  DrawRandom wobble(ink.seed);
  std::uint32_t strokeSeed = ink.seed;
  for (const KanjiStroke& stroke : found->second) {
    std::vector<Vec2> points;
    // A hand never lands exactly on the grid.
    for (const Vec2& p : stroke.points) {
      // With size 100 and topLeft (20, 30), the point (0.50, 0.08) lands at (70, 38), give or take
      // 1.2 pixels each way. The table keeps its points at least 0.02 from the edges, so the
      // shifted points still fall inside the square.
      points.push_back(topLeft + (p + Vec2(wobble.Range(-0.012f, 0.012f), wobble.Range(-0.012f, 0.012f))) * size);
    }
    // A fresh copy for each stroke, so that a dot's start and middle pressures do not carry over
    // to the stroke after it.
    Brush brush = ink;
    brush.seed = ++strokeSeed;
    // A stop ends slightly full, a sweep thins to almost nothing, and a dot swells from a light
    // touch. Stops and sweeps keep the ink's own start and middle pressures.
    switch (stroke.tip) {
      case Tip::Stop:
        brush.endPressure = 1.05f;
        break;
      case Tip::Sweep:
        brush.endPressure = 0.08f;
        break;
      case Tip::Dot:
        brush.startPressure = 0.5f;
        brush.midPressure = 1.1f;
        brush.endPressure = 1.2f;
        break;
    }
    painter.Stroke(points, brush);
  }
}

void BrushKanji::Scribble(Painter& painter, Vec2 top, float height, float size, const Brush& ink) {
  // Mixing the seed gives a sequence other than the one Write draws from the same ink.
  DrawRandom random(ink.seed * 31u + 7u);
  Brush brush = ink;
  // A row is begun only while more than one size of height is left: height 100 and size 20 give
  // rows at 0, 22, 44 and 66. The size must be above zero, or y would never advance.
  for (float y = top.y; y < top.y + height - size; y += size * 1.1f) {
    // The upper bound is excluded, so a row has two to four strokes.
    const int strokes = random.Range(2, 5);
    for (int i = 0; i < strokes; ++i) {
      // Strokes start from 0.45 of a size left of top.x and end at most one size right of it, so
      // top.x lies inside the column and is not its left edge.
      const Vec2 a = Vec2(top.x, y) + Vec2(random.Range(-0.45f, 0.2f), random.Range(0.0f, 0.8f)) * size;
      const Vec2 b = a + Vec2(random.Range(0.2f, 0.8f), random.Range(-0.2f, 0.5f)) * size;
      brush.seed = random.Next();
      brush.endPressure = random.Chance(0.5f) ? 0.1f : 1.0f;
      // The middle point is moved up or down by at most a tenth of the size, which bends the
      // stroke slightly.
      painter.Stroke({a, (a + b) * 0.5f + Vec2(0, random.Range(-0.1f, 0.1f) * size), b}, brush);
    }
  }
}

}  // namespace content
