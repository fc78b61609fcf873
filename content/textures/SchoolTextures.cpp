/*
 * Paints the school's surfaces and fittings in code and offers them by name. A recipe shades a
 * base from Tiled noise, which wraps at the picture's edges, then adds wear, marks and fittings in
 * painter's order before Finish turns the result into a texture. Surfaces meant to tile pass true
 * to Finish, while single objects such as the blackboard do not. A table at the end pairs each
 * name with its recipe; Names lists that table and Make searches it, painting only the picture
 * asked for.
 */
#include "content/textures/SchoolTextures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/textures/DrawRandom.h"
#include "content/textures/Painter.h"
#include "content/textures/ValueNoise.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;

// Keeps alpha and does not clamp, so factors above 1 brighten and may take a channel past 1.
Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Mix(Color a, Color b, float t) {
  // Callers pass raw noise sums that can fall below 0 or rise above 1; without this clamp the
  // colour would run past either end of the blend.
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Eases a fraction from 0 to 1 with no slope at either end, which hides the lattice lines in the
// noise. For example, 0.25 becomes about 0.16.
float Smooth(float t) { return t * t * (3 - 2 * t); }
// The remainder of a negative number is negative in C++, hence the second step: with period 4, -1
// gives -1, then 3. The period must be above 0.
int Wrap(int v, int period) { return ((v % period) + period) % period; }

// Value noise whose lattice repeats every periodX by periodY cells, so a tiling picture has no seam.
float TileNoise(const ValueNoise& noise, float x, float y, int periodX, int periodY) {
  // Rounding down, where a plain cast would round toward zero, keeps the fractions below between 0
  // and 1 for negative positions too.
  const float fx = std::floor(x), fy = std::floor(y);
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const float tx = Smooth(x - fx), ty = Smooth(y - fy);
  // Each of the four corners hashed once, its wrap found without another division.
  const int i0 = Wrap(x0, periodX), j0 = Wrap(y0, periodY);
  // The last cell's neighbour is cell 0, which closes the seam: with period 4, cell 3 blends
  // toward cell 0. With period 1 both neighbours are the same cell, so the noise does not vary
  // along that axis.
  const int i1 = i0 + 1 == periodX ? 0 : i0 + 1, j1 = j0 + 1 == periodY ? 0 : j0 + 1;
  const float a = noise.Lattice(i0, j0), b = noise.Lattice(i1, j0);
  const float c = noise.Lattice(i0, j1), d = noise.Lattice(i1, j1);
  const float top = a + (b - a) * tx;
  const float bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

// Octaves of TileNoise over a picture of w by h pixels with `cells` features across at the coarsest.
class Tiled {
 public:
  Tiled(std::uint32_t seed, int w, int h) : noise_(seed), w_(static_cast<float>(w)), h_(static_cast<float>(h)) {}

  // The cell counts set the feature size: 4 cells over 256 pixels make blotches 64 pixels wide,
  // and unequal counts stretch them into streaks. Adding a constant to x or y only slides the
  // pattern round, so callers do that to get unrelated masks from one seed. At least one octave is
  // needed, or the final division is 0 by 0.
  float At(float x, float y, int cellsX, int cellsY, int octaves = 1) const {
    float sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
      // Doubling whole cell counts keeps every octave periodic over the picture.
      const int px = cellsX << i, py = cellsY << i;
      // The shift of 31 per octave stops their lattices lining up at the left edge. It must stay a
      // whole number, or the wrap would no longer fall on a lattice point.
      sum += TileNoise(noise_, x / w_ * static_cast<float>(px) + 31.0f * i, y / h_ * static_cast<float>(py), px, py) *
             weight;
      total += weight;
      weight *= 0.5f;
    }
    // Dividing by the summed weights, 1.875 for four octaves, keeps the result in the range of a
    // single octave, so thresholds mean the same whatever the octave count.
    return sum / total;
  }

 private:
  ValueNoise noise_;
  float w_, h_;
};

// A soft blot drawn again across the picture's edges, so that it wraps like the picture.
void WrappedBlot(Painter& p, Vec2 centre, Vec2 radii, Color color, float soft) {
  // Nine shifted copies are considered and those wholly outside are dropped. In a picture 256
  // wide, a blot at x = 250 with radius 20 is drawn again at -6, which fills in the part that ran
  // off the right side.
  const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
  for (float dx : {-w, 0.0f, w}) {
    for (float dy : {-h, 0.0f, h}) {
      const Vec2 c = centre + Vec2(dx, dy);
      if (c.x + radii.x + soft < 0 || c.x - radii.x - soft > w || c.y + radii.y + soft < 0 || c.y - radii.y - soft > h)
        continue;
      p.Ellipse(c, radii, color, soft);
    }
  }
}

// A thin jagged scratch or hairline crack.
void Scratch(Painter& p, DrawRandom& r, Vec2 from, float angle, float length, float width, Color color) {
  // The angle drifts by a random amount every 4 pixels and the changes add up, so the line wanders
  // instead of shaking about one heading. Length is rounded up to whole steps: 10 gives three
  // steps, or 12 pixels.
  Vec2 at = from;
  for (float run = 0; run < length; run += 4) {
    angle += r.Range(-0.3f, 0.3f);
    const Vec2 next = at + Vec2(std::cos(angle), std::sin(angle)) * 4.0f;
    p.Line(at, next, width, color);
    at = next;
  }
}

}  // namespace

engine::TextureRef SchoolTextures::Plaster() {
  constexpr int kS = 256;
  Painter p(kS, kS);
  const Tiled n(9101, kS, kS);
  const Color plaster{0.70f, 0.69f, 0.63f, 1};
  const Color stain{0.50f, 0.44f, 0.32f, 1};
  const Color mould{0.30f, 0.33f, 0.27f, 1};
  p.Shade([&](float x, float y, Color) {
    const float mottle = n.At(x, y, 4, 4, 4);
    Color c = Scale(plaster, 0.82f + 0.28f * mottle);
    // Tea-coloured blotches where damp came through.
    c = Mix(c, stain, std::pow(std::max(0.0f, n.At(x + 90, y, 3, 3, 3) - 0.55f) * 2.6f, 1.4f));
    // Water run down from the ceiling in narrow streaks.
    const float streak = std::pow(n.At(x, y + 40, 32, 2, 2), 6.0f) * n.At(x + 7, y, 3, 2, 1);
    c = Mix(c, Scale(stain, 0.7f), streak * 1.6f);
    // The different offset and cell count keep the mould from simply following the stains.
    c = Mix(c, mould, std::pow(std::max(0.0f, n.At(x + 200, y + 30, 5, 5, 3) - 0.62f) * 2.8f, 1.2f));
    // Fine grain of the finish.
    return Scale(c, 0.95f + 0.1f * n.At(x, y, 64, 64, 1));
  });
  DrawRandom r(9102);
  for (int i = 0; i < 9; ++i) {
    const Vec2 at{r.Range(20.0f, 236.0f), r.Range(20.0f, 236.0f)};
    Scratch(p, r, at, r.Range(-0.4f, 0.4f), r.Range(8.0f, 24.0f), 1.0f, Color{0.22f, 0.2f, 0.18f, 0.35f});
  }
  // Angles near a quarter turn point down, as y grows downward, so these long cracks descend from
  // the upper part of the wall.
  for (int i = 0; i < 2; ++i) {
    Scratch(p, r, {r.Range(30.0f, 220.0f), r.Range(10.0f, 60.0f)}, r.Range(1.2f, 1.9f), r.Range(50.0f, 110.0f), 0.8f,
            Color{0.18f, 0.17f, 0.15f, 0.55f});
  }
  // The centres may fall on an edge, which is why these go through the wrapping helper.
  for (int i = 0; i < 4; ++i) {
    WrappedBlot(p, {r.Range(0.0f, 256.0f), r.Range(0.0f, 256.0f)}, {r.Range(10.0f, 26.0f), r.Range(8.0f, 20.0f)},
                Color{0.42f, 0.36f, 0.26f, 0.18f}, 10);
  }
  return p.Finish("schoolPlaster", true);
}

engine::TextureRef SchoolTextures::Wainscot() {
  constexpr int kW = 256, kH = 128;
  Painter p(kW, kH);
  const Tiled n(9201, kW, kH);
  const Color paint{0.34f, 0.38f, 0.33f, 1};
  const Color grime{0.10f, 0.09f, 0.07f, 1};
  p.Shade([&](float x, float y, Color) {
    const float up = 1 - y / kH;  // 0 at the floor
    Color c = Scale(paint, 0.85f + 0.25f * n.At(x, y, 4, 2, 4));
    // Dirt is full at the floor and fades out near 45 % of the height, with noise making the
    // boundary ragged. At a quarter of the height it is 0.45 for noise 0.5 and 0.61 for noise 0.7.
    const float dirt = std::clamp(1.0f - up * 2.2f + (n.At(x, y, 8, 2, 3) - 0.5f) * 0.8f, 0.0f, 1.0f);
    c = Mix(c, grime, dirt * 0.75f);
    // Paint chipped off to the plaster under it.
    if (n.At(x + 50, y, 24, 12, 2) > 0.74f) c = Mix(c, Color{0.62f, 0.6f, 0.54f, 1}, 0.7f);
    // The rail along the top.
    if (y < 7) c = Scale(Color{0.28f, 0.24f, 0.19f, 1}, y < 2 ? 1.3f : 0.9f + 0.1f * n.At(x, y, 16, 1, 1));
    // The skirting at the bottom.
    if (y > kH - 9) c = Scale(Color{0.13f, 0.12f, 0.1f, 1}, 0.9f + 0.2f * n.At(x, y, 16, 1, 1));
    return c;
  });
  DrawRandom r(9202);
  // Kick marks and scuffs from shoes, low down.
  for (int i = 0; i < 16; ++i) {
    // The lowest mark, with its slant and width, still ends above the skirting, which begins past
    // y = 119.
    const Vec2 at{r.Range(8.0f, 248.0f), r.Range(kH * 0.55f, kH - 14.0f)};
    p.Line(at, at + Vec2(r.Range(4.0f, 18.0f), r.Range(-3.0f, 3.0f)), r.Range(1.0f, 2.5f),
           Color{0.05f, 0.04f, 0.04f, r.Range(0.35f, 0.7f)});
  }
  return p.Finish("schoolWainscot", true);
}

engine::TextureRef SchoolTextures::Floor() {
  // Sixteen boards of 16 pixels, each made of two pieces 128 long. These sizes divide the picture
  // exactly, so boards and joints meet across the repeat.
  constexpr int kS = 256, kBoards = 16, kBoard = kS / kBoards, kLength = kS / 2;
  Painter p(kS, kS);
  const Tiled n(9301, kS, kS);
  DrawRandom r(9302);
  float tone[kBoards][2], joint[kBoards];
  for (int b = 0; b < kBoards; ++b) {
    // Each board's joints are shifted by their own amount so that they do not line up across the
    // floor.
    joint[b] = r.Range(0.0f, static_cast<float>(kLength));
    tone[b][0] = r.Range(0.78f, 1.08f);
    tone[b][1] = r.Range(0.78f, 1.08f);
  }
  const Color wood{0.40f, 0.29f, 0.19f, 1};
  p.Shade([&](float x, float y, Color) {
    const int b = static_cast<int>(y) / kBoard;
    const float inBoard = std::fmod(y, static_cast<float>(kBoard));
    // Adding the picture width keeps the value positive, since fmod keeps the sign of its first
    // argument.
    const float along = std::fmod(x - joint[b] + kS, static_cast<float>(kLength));
    // Tells the board's two pieces apart. With a joint at 100, x = 120 is in piece 0 and x = 50 in
    // piece 1, which runs from 228 through the right edge and back to 100, so its tone is the same
    // on both sides of the seam.
    const int piece = std::fmod(x - joint[b] + kS, static_cast<float>(kS)) < kLength ? 0 : 1;
    // Two cells across and 48 down draw the grain out along the boards.
    const float grain = n.At(x, y, 2, 48, 3);
    Color c = Scale(wood, tone[b][piece] * (0.78f + 0.4f * grain));
    // Worn varnish goes pale and grey where feet went.
    const float wear = std::clamp((n.At(x, y, 3, 3, 3) - 0.45f) * 2.0f, 0.0f, 1.0f);
    c = Mix(c, Color{0.46f, 0.42f, 0.36f, 1}, wear * 0.45f);
    // Dirt in patches and packed into the seams and joints.
    c = Scale(c, 0.75f + 0.35f * n.At(x + 13, y + 7, 6, 6, 4));
    // Positions are pixel centres, so the first row of a board and the first column of a piece
    // make the black gap. The rows on either side of the seam, and the column after a joint, get a
    // half-dark edge.
    if (inBoard < 1 || along < 1)
      c = Scale(c, 0.3f);
    else if (inBoard < 2 || inBoard > kBoard - 1 || along < 2)
      c = Scale(c, 0.7f);
    return c;
  });
  // Starts are held back far enough that the longest scratch ends inside the picture and needs no
  // wrapped copy.
  for (int i = 0; i < 30; ++i) {
    const Vec2 at{r.Range(10.0f, 230.0f), r.Range(10.0f, 240.0f)};
    p.Line(at, at + Vec2(r.Range(5.0f, 20.0f), r.Range(-2.0f, 2.0f)), 1.0f, Color{0.6f, 0.55f, 0.47f, 0.3f});
  }
  for (int i = 0; i < 5; ++i) {
    WrappedBlot(p, {r.Range(0.0f, 256.0f), r.Range(0.0f, 256.0f)}, {r.Range(7.0f, 20.0f), r.Range(5.0f, 15.0f)},
                Color{0.08f, 0.06f, 0.04f, 0.3f}, 7);
  }
  return p.Finish("schoolFloor", true);
}

namespace {
// Shared by the plain concrete and the stair tread. The caller brings its own noise, so the seed
// and the picture size, and with them the blotch size, come from there.
Color ConcreteAt(const Tiled& n, float x, float y) {
  const Color grey{0.50f, 0.50f, 0.47f, 1};
  Color c = Scale(grey, 0.8f + 0.3f * n.At(x, y, 4, 4, 5));
  if (n.At(x, y, 64, 64, 1) > 0.82f) c = Scale(c, 0.6f);  // pits
  c = Mix(c, Color{0.26f, 0.24f, 0.2f, 1}, std::max(0.0f, n.At(x + 70, y, 3, 3, 3) - 0.5f) * 1.4f);
  return c;
}

}  // namespace

engine::TextureRef SchoolTextures::Concrete() {
  constexpr int kS = 256;
  Painter p(kS, kS);
  const Tiled n(9401, kS, kS);
  p.Shade([&](float x, float y, Color) { return ConcreteAt(n, x, y); });
  return p.Finish("schoolConcrete", true);
}

engine::TextureRef SchoolTextures::StairTread() {
  constexpr int kW = 256, kH = 128;
  Painter p(kW, kH);
  const Tiled n(9501, kW, kH);
  p.Shade([&](float x, float y, Color) {
    Color c = ConcreteAt(n, x, y);
    // Middle of the tread worn smooth and darker with grime.
    const float middle = 1 - std::abs(x / kW - 0.5f) * 2;
    c = Scale(c, 1.0f - 0.18f * middle * middle);
    // The nosing: a grooved anti-slip strip, its edge rubbed pale and chipped.
    if (y < 22) {
      // Two rows in every six are grooves. The first pair is hidden, because the pale front edge
      // below is applied last and overwrites rows 0 to 2.
      const bool groove = static_cast<int>(y) % 6 < 2;
      c = groove ? Color{0.08f, 0.08f, 0.07f, 1}
                 : Scale(Color{0.33f, 0.31f, 0.26f, 1}, 0.9f + 0.3f * n.At(x, y, 32, 4, 1));
      if (n.At(x, y, 16, 2, 2) > 0.66f) c = Scale(Color{0.66f, 0.65f, 0.6f, 1}, 0.9f + 0.2f * n.At(x, y, 64, 8, 1));
    }
    if (y < 3) c = Color{0.7f, 0.69f, 0.64f, 1};
    return c;
  });
  return p.Finish("schoolStairTread", true);
}

engine::TextureRef SchoolTextures::CeilingTiles() {
  constexpr int kS = 256, kTile = 64;
  Painter p(kS, kS);
  const Tiled n(9601, kS, kS);
  // Read once per pixel with no blending between neighbours, so the holes are single pixels and
  // need no wrapping to hide a seam.
  const ValueNoise dots(9603);
  p.Shade([&](float x, float y, Color) {
    // Each tile carries the grid bar on its left and top only; the next tile, or the repeat of the
    // picture, closes the other two sides.
    const float tx = std::fmod(x, static_cast<float>(kTile)), ty = std::fmod(y, static_cast<float>(kTile));
    if (tx < 2 || ty < 2) return Color{0.42f, 0.41f, 0.38f, 1};  // the grid
    Color c = Scale(Color{0.68f, 0.67f, 0.62f, 1}, 0.9f + 0.14f * n.At(x, y, 4, 4, 3));
    // The pinholes of acoustic board.
    if (dots.Lattice(static_cast<int>(x), static_cast<int>(y)) > 0.93f) c = Scale(c, 0.6f);
    return c;
  });
  DrawRandom r(9602);
  for (int i = 0; i < 3; ++i) {
    // Half a tile is added to centre the stain on a tile: column 1 gives 64 + 32 = 96.
    const Vec2 c{static_cast<float>(r.Range(0, 4) * kTile + kTile / 2),
                 static_cast<float>(r.Range(0, 4) * kTile + kTile / 2)};
    const float radius = r.Range(14.0f, 26.0f);
    p.Disc(c, radius, Color{0.5f, 0.4f, 0.25f, 0.28f}, 8);
    // A narrow darker band astride the disc's rim, like the tide mark left as a water stain dries.
    p.Ring(c, radius - 2, radius + 1, Color{0.38f, 0.28f, 0.16f, 0.4f});
  }
  // One tile soaked dark along its seams, sagging.
  p.Shade([&](float x, float y, Color under) {
    // Limits this second pass to the tile in column 2, row 1, and leaves its grid bars as they
    // were. It runs after the stains so that it darkens them too.
    if (x < 2 * kTile + 2 || x >= 3 * kTile || y < kTile + 2 || y >= 2 * kTile) return under;
    // Distance to the nearest side, at most 32. The blend below falls from about 0.5 at the seams
    // to 0.05 in the middle, before noise is added.
    const float toEdge = std::min(std::min(x - 2 * kTile, 3 * kTile - x), std::min(y - kTile, 2 * kTile - y));
    return Mix(under, Color{0.3f, 0.25f, 0.17f, 1}, 0.55f - toEdge / 64.0f + 0.3f * n.At(x, y, 16, 16, 2));
  });
  return p.Finish("schoolCeiling", true);
}

engine::TextureRef SchoolTextures::DoorWood() {
  constexpr int kS = 128;
  Painter p(kS, kS);
  const Tiled n(9701, kS, kS);
  // Fine grain along x is multiplied by a broad noise, so it stands out in some areas and fades in
  // others. At 0.5 for both, the factor is 0.93.
  p.Shade([&](float x, float y, Color) {
    return Scale(Color{0.33f, 0.22f, 0.13f, 1},
                 0.55f + 0.8f * n.At(x, y, 2, 24, 3) * (0.7f + 0.5f * n.At(x, y, 4, 4, 2)));
  });
  return p.Finish("schoolDoorWood", true);
}

engine::TextureRef SchoolTextures::SlidingDoor() {
  constexpr int kW = 128, kH = 256;
  Painter p(kW, kH);
  const Tiled n(9801, kW, kH);
  const Color wood{0.42f, 0.30f, 0.19f, 1};
  p.Shade([&](float x, float y, Color) {
    Color c = Scale(wood, 0.72f + 0.4f * n.At(x, y, 2, 16, 3));
    // Two recessed panels, one under the window and one near the floor, with a strip of plain wood
    // left between them.
    const bool panel = x > 14 && x < kW - 14 && ((y > 110 && y < 170) || (y > 182 && y < kH - 18));
    if (panel) c = Scale(Mix(c, Color{0.52f, 0.42f, 0.3f, 1}, 0.5f), 0.92f);
    // Grime starts at y = 200 and deepens toward the floor: halfway, at 228, the blend is 0.3.
    c = Mix(c, Color{0.06f, 0.05f, 0.04f, 1}, std::clamp((y - 200) / 56.0f, 0.0f, 1.0f) * 0.6f);
    return c;
  });
  // The small window, dark glass with a dull sheen, and its wired mesh.
  p.FillRect(22, 22, kW - 22, 98, Color{0.05f, 0.07f, 0.08f, 1});
  p.Shade([&](float x, float y, Color under) {
    if (x < 22 || x > kW - 22 || y < 22 || y > 98) return under;
    // Mixing y into x slants the sheen. That breaks the vertical wrap of the noise, which does no
    // harm here as this picture is not repeated.
    const float sheen = std::pow(n.At(x + y * 0.6f, y, 3, 2, 2), 3.0f) * 0.25f;
    Color c = Mix(under, Color{0.35f, 0.4f, 0.42f, 1}, sheen);
    // Pixel centres end in one half, so sums and differences are whole numbers and each test picks
    // diagonals one pixel wide, 12 apart. Scaling what is there lets the wires catch the sheen.
    if (static_cast<int>(x + y) % 12 == 0 || static_cast<int>(x - y + 256) % 12 == 0) c = Scale(c, 1.8f);
    return c;
  });
  // The finger recess for sliding it.
  p.Ellipse({kW - 22, 140}, {5, 14}, Color{0.05f, 0.04f, 0.03f, 1}, 2);
  DrawRandom r(9802);
  for (int i = 0; i < 8; ++i) {
    const Vec2 at{r.Range(10.0f, 118.0f), r.Range(200.0f, 246.0f)};
    p.Line(at, at + Vec2(r.Range(4.0f, 12.0f), r.Range(-2.0f, 2.0f)), 1.5f, Color{0.03f, 0.03f, 0.03f, 0.6f});
  }
  return p.Finish("schoolSlidingDoor");
}

engine::TextureRef SchoolTextures::Aluminium() {
  constexpr int kS = 128;
  Painter p(kS, kS);
  const Tiled n(9901, kS, kS);
  p.Shade([&](float x, float y, Color) {
    // Few cells across and many down give the long fine lines of brushed metal.
    Color c = Scale(Color{0.56f, 0.57f, 0.56f, 1}, 0.85f + 0.2f * n.At(x, y, 2, 32, 2));
    c = Mix(c, Color{0.2f, 0.19f, 0.16f, 1}, std::max(0.0f, n.At(x, y, 4, 4, 3) - 0.5f) * 1.5f);
    if (n.At(x, y, 32, 32, 1) > 0.85f) c = Mix(c, Color{0.8f, 0.8f, 0.76f, 1}, 0.5f);  // oxide bloom
    return c;
  });
  return p.Finish("schoolAluminium", true);
}

engine::TextureRef SchoolTextures::DeskWood() {
  constexpr int kS = 128;
  Painter p(kS, kS);
  const Tiled n(10001, kS, kS);
  p.Shade([&](float x, float y, Color) {
    Color c = Scale(Color{0.66f, 0.52f, 0.34f, 1}, 0.8f + 0.3f * n.At(x, y, 2, 20, 3));
    return Scale(c, 0.85f + 0.2f * n.At(x, y, 3, 3, 2));
  });
  DrawRandom r(10002);
  // Start angles cover a full turn, so these cuts ignore the grain.
  for (int i = 0; i < 14; ++i) {
    Scratch(p, r, {r.Range(10.0f, 118.0f), r.Range(10.0f, 118.0f)}, r.Range(0.0f, 6.28f), r.Range(5.0f, 18.0f), 0.9f,
            Color{0.15f, 0.12f, 0.1f, 0.45f});
  }
  WrappedBlot(p, {r.Range(0.0f, 128.0f), r.Range(0.0f, 128.0f)}, {12, 9}, Color{0.2f, 0.12f, 0.06f, 0.3f}, 5);
  return p.Finish("schoolDeskWood", true);
}

engine::TextureRef SchoolTextures::Steel() {
  constexpr int kS = 128;
  Painter p(kS, kS);
  const Tiled n(10101, kS, kS);
  p.Shade([&](float x, float y, Color) {
    Color c = Scale(Color{0.44f, 0.47f, 0.45f, 1}, 0.85f + 0.2f * n.At(x, y, 4, 4, 3));
    // The subtraction leaves most of the metal bare: noise of 0.7 gives a blend of 0.2, and
    // anything up to 0.62 gives none.
    c = Mix(c, Color{0.35f, 0.18f, 0.08f, 1}, std::max(0.0f, n.At(x + 40, y, 6, 6, 3) - 0.62f) * 2.5f);  // rust
    return c;
  });
  DrawRandom r(10102);
  for (int i = 0; i < 10; ++i) {
    const Vec2 at{r.Range(8.0f, 120.0f), r.Range(8.0f, 120.0f)};
    p.Line(at, at + Vec2(r.Range(-10.0f, 10.0f), r.Range(-10.0f, 10.0f)), 0.8f, Color{0.7f, 0.7f, 0.68f, 0.4f});
  }
  return p.Finish("schoolSteel", true);
}

engine::TextureRef SchoolTextures::Blackboard() {
  constexpr int kW = 512, kH = 192;
  Painter p(kW, kH);
  const Tiled n(10201, kW, kH);
  p.Shade([&](float x, float y, Color) {
    Color c = Scale(Color{0.13f, 0.22f, 0.17f, 1}, 0.85f + 0.25f * n.At(x, y, 8, 3, 3));
    // Chalk dust left by the eraser's sweeps.
    const float sweep = std::pow(n.At(x + y * 0.8f, y, 6, 4, 2), 2.0f);
    return Mix(c, Color{0.55f, 0.6f, 0.56f, 1}, sweep * 0.32f);
  });
  DrawRandom r(10202);
  // Half-wiped columns of writing, read top to bottom, right to left, as a Japanese board is written.
  for (float column = kW - 60; column > 60; column -= r.Range(26.0f, 40.0f)) {
    // A skipped column still moves the loop on, which leaves a blank gap in the writing.
    if (r.Chance(0.25f)) continue;
    // One alpha for the whole column, so that it looks wiped by a single pass.
    const float alpha = r.Range(0.25f, 0.75f);
    for (float y = r.Range(18.0f, 40.0f); y < kH - 40; y += 22) {
      // Tested before each character, so columns end at different heights and some are empty.
      if (r.Chance(0.15f)) break;
      for (int stroke = 0; stroke < 3; ++stroke) {
        const Vec2 a{column + r.Range(-8.0f, 8.0f), y + r.Range(0.0f, 16.0f)};
        p.Line(a, a + Vec2(r.Range(-9.0f, 9.0f), r.Range(-7.0f, 7.0f)), 1.6f, Color{0.88f, 0.9f, 0.86f, alpha});
      }
    }
  }
  // Something written large and later, in red chalk, low on the right.
  for (int stroke = 0; stroke < 6; ++stroke) {
    const Vec2 a{r.Range(40.0f, 110.0f), r.Range(100.0f, 150.0f)};
    p.Line(a, a + Vec2(r.Range(-20.0f, 20.0f), r.Range(-20.0f, 20.0f)), 2.4f, Color{0.72f, 0.2f, 0.18f, 0.7f});
  }
  // Frame and chalk tray.
  const Color frame{0.5f, 0.5f, 0.48f, 1};
  p.FillRect(0, 0, kW, 8, frame);
  p.FillRect(0, 0, 8, kH, frame);
  p.FillRect(kW - 8, 0, kW, kH, frame);
  p.FillRect(0, kH - 14, kW, kH, Scale(frame, 0.6f));
  for (int i = 0; i < 4; ++i) {
    const float x = r.Range(40.0f, 470.0f);
    // The sticks reach one pixel into the tray, whose top is at kH - 14, so they rest on it
    // without a gap.
    p.FillRect(x, kH - 17, x + r.Range(8.0f, 20.0f), kH - 13, Color{0.9f, 0.9f, 0.85f, 1});
  }
  return p.Finish("schoolBlackboard");
}

engine::TextureRef SchoolTextures::NoticeBoard() {
  constexpr int kW = 256, kH = 192;
  Painter p(kW, kH);
  const Tiled n(10301, kW, kH);
  p.Shade([&](float x, float y, Color) {
    Color c = Scale(Color{0.52f, 0.36f, 0.2f, 1}, 0.7f + 0.4f * n.At(x, y, 48, 36, 2));
    if (x < 8 || y < 8 || x > kW - 8 || y > kH - 8)
      c = Scale(Color{0.3f, 0.2f, 0.12f, 1}, 0.8f + 0.3f * n.At(x, y, 2, 24, 1));
    return c;
  });
  DrawRandom r(10302);
  for (int i = 0; i < 6; ++i) {
    const float w = r.Range(40.0f, 70.0f), h = r.Range(50.0f, 80.0f);
    // The limits depend on the sheet's own size, so it stays 14 pixels from the edge, and its
    // shadow, 3 pixels off, clears the 8-pixel frame too. Sheets may overlap, with later ones on
    // top.
    const float x = r.Range(14.0f, kW - 14 - w), y = r.Range(14.0f, kH - 14 - h);
    const float age = r.Range(0.55f, 0.9f);
    p.FillRect(x + 3, y + 3, x + w + 3, y + h + 3, Color{0, 0, 0, 0.35f});
    p.FillRect(x, y, x + w, y + h, Color{0.85f * age, 0.83f * age, 0.74f * age, 1});
    // Lines stop 6 pixels short of the sheet's foot and end at random between 50 and 90 % of its
    // width, like ragged text.
    for (float ly = y + 10; ly < y + h - 6; ly += 6) {
      p.Line({x + 6, ly}, {x + w * r.Range(0.5f, 0.9f), ly}, 1.2f, Color{0.2f, 0.2f, 0.22f, 0.55f});
    }
    p.Disc({x + w / 2, y + 4}, 2.5f, Color{0.7f, 0.1f, 0.1f, 1});
  }
  return p.Finish("schoolNoticeBoard");
}

engine::TextureRef SchoolTextures::ShoeLockers() {
  constexpr int kS = 256, kCols = 6, kRows = 6;
  Painter p(kS, kS);
  const Tiled n(10401, kS, kS);
  p.Shade([&](float x, float y, Color) {
    return Scale(Color{0.42f, 0.44f, 0.42f, 1}, 0.8f + 0.3f * n.At(x, y, 4, 4, 3));
  });
  DrawRandom r(10402);
  // Kept as floats because 256 does not divide by 6: whole cells of 42 would leave 4 pixels unused
  // at the right and bottom.
  const float cw = static_cast<float>(kS) / kCols, ch = static_cast<float>(kS) / kRows;
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      // The opening leaves 10 pixels above it, where the name tag fits. For the first locker it
      // runs from (4, 10) to about (38.7, 39.7).
      const float x0 = col * cw + 4, y0 = row * ch + 10, x1 = (col + 1) * cw - 4, y1 = (row + 1) * ch - 3;
      p.FillRect(x0, y0, x1, y1, Color{0.04f, 0.04f, 0.04f, 1});
      p.FillRect(x0 + 8, row * ch + 3, x1 - 8, row * ch + 8, Color{0.78f, 0.76f, 0.68f, 1});  // name tag
      if (r.Chance(0.35f)) {
        // A pair of indoor shoes left behind.
        const Color shoe{0.62f, 0.6f, 0.55f, 1};
        // Centres at 30 and 70 % with radii of 17 % leave a gap of about 2 pixels between the
        // pair.
        p.Ellipse({x0 + (x1 - x0) * 0.3f, y1 - 7}, {(x1 - x0) * 0.17f, 5}, shoe, 1.5f);
        p.Ellipse({x0 + (x1 - x0) * 0.7f, y1 - 7}, {(x1 - x0) * 0.17f, 5}, shoe, 1.5f);
      }
    }
  }
  return p.Finish("schoolShoeLockers");
}

engine::TextureRef SchoolTextures::ExtinguisherBox() {
  constexpr int kW = 64, kH = 128;
  Painter p(kW, kH);
  const Tiled n(10501, kW, kH);
  p.Shade([&](float x, float y, Color) {
    return Scale(Color{0.58f, 0.07f, 0.05f, 1}, 0.8f + 0.3f * n.At(x, y, 3, 6, 3));
  });
  p.FillRect(10, 14, kW - 10, 40, Color{0.88f, 0.86f, 0.8f, 1});
  for (float x : {18.0f, 30.0f, 42.0f}) p.FillRect(x, 20, x + 7, 34, Color{0.6f, 0.08f, 0.06f, 1});
  // The dark red frame is laid first and the glass inside it, 4 pixels smaller on each side, so
  // the rest shows as a border.
  p.FillRect(6, 50, kW - 6, kH - 8, Color{0.3f, 0.03f, 0.03f, 1});
  p.FillRect(10, 54, kW - 10, kH - 12, Color{0.07f, 0.08f, 0.09f, 1});
  return p.Finish("schoolExtinguisherBox");
}

namespace {

// The name is only a view, so it must point at text that outlives the table, as the literals below
// do.
struct Recipe {
  std::string_view name;
  engine::TextureRef (*make)();
};

// Each name matches the one its recipe passes to Finish. A new picture needs a row here, or Names
// will not list it and Make will not find it. The order here is the order Names returns.
constexpr Recipe kRecipes[] = {
    {"schoolPlaster", &SchoolTextures::Plaster},
    {"schoolWainscot", &SchoolTextures::Wainscot},
    {"schoolFloor", &SchoolTextures::Floor},
    {"schoolConcrete", &SchoolTextures::Concrete},
    {"schoolStairTread", &SchoolTextures::StairTread},
    {"schoolCeiling", &SchoolTextures::CeilingTiles},
    {"schoolDoorWood", &SchoolTextures::DoorWood},
    {"schoolSlidingDoor", &SchoolTextures::SlidingDoor},
    {"schoolAluminium", &SchoolTextures::Aluminium},
    {"schoolDeskWood", &SchoolTextures::DeskWood},
    {"schoolSteel", &SchoolTextures::Steel},
    {"schoolBlackboard", &SchoolTextures::Blackboard},
    {"schoolNoticeBoard", &SchoolTextures::NoticeBoard},
    {"schoolShoeLockers", &SchoolTextures::ShoeLockers},
    {"schoolExtinguisherBox", &SchoolTextures::ExtinguisherBox},
};

}  // namespace

const std::vector<std::string_view>& SchoolTextures::Names() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const Recipe& recipe : kRecipes) all.push_back(recipe.name);
    return all;
  }();
  return names;
}

// Matches the exact name, case included. There is no cache at this level: each call paints the
// picture again, so callers should keep the result. An unknown name gives null.
engine::TextureRef SchoolTextures::Make(std::string_view name) {
  for (const Recipe& recipe : kRecipes) {
    if (recipe.name == name) return recipe.make();
  }
  return nullptr;
}

}  // namespace content
