#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "content/textures/GameIcon.h"

namespace {

float Luminance(engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// At every size a menu shows, the icon is a rounded tile with the dark figure standing out of the lit beam.
TEST(GameIcon, AtEverySizeTheFigureStandsDarkInTheLampLightOnARoundedTile) {
  for (const int size : {16, 22, 32, 48, 128, 512}) {
    const content::Painter icon = content::PaintGameIcon(size);
    ASSERT_EQ(icon.Width(), size);
    ASSERT_EQ(icon.Height(), size);
    EXPECT_EQ(icon.Get(0, 0).a, 0) << size;
    EXPECT_EQ(icon.Get(size - 1, size - 1).a, 0) << size;
    EXPECT_EQ(icon.Get(size / 2, 0).a, 1) << size;
    EXPECT_EQ(icon.Get(size / 2, size / 2).a, 1) << size;
    // Across the figure's chest: the lamp's light on either side, the figure black between.
    const int chest = size * 44 / 100;
    const float figure = Luminance(icon.Get(size / 2, chest));
    const float leftOfIt = Luminance(icon.Get(size * 34 / 100, chest));
    const float rightOfIt = Luminance(icon.Get(size * 66 / 100, chest));
    EXPECT_LT(figure, 0.03f) << size;
    EXPECT_GT(leftOfIt, 0.1f) << size;
    EXPECT_GT(rightOfIt, 0.1f) << size;
  }
}

// A launcher cuts a maskable icon to its own shape, keeping at least the middle 80 %: the square is painted
// to its corners, and the figure, head to feet, stands inside that middle circle.
TEST(GameIcon, TheMaskableIconFillsItsSquareAndKeepsTheFigureInsideTheMiddleCircle) {
  for (const int size : {192, 512}) {
    const content::Painter icon = content::PaintGameIcon(size, content::IconShape::Maskable);
    for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
      EXPECT_EQ(icon.Get(x, y).a, 1) << size << " at " << x << "," << y;
    }
    const int middle = size / 2;
    int top = size, bottom = -1;
    for (int y = 0; y < size; ++y) {
      if (Luminance(icon.Get(middle, y)) < 0.03f) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    ASSERT_LT(top, bottom) << "the figure down the middle";
    EXPECT_GT(top, size / 2 - size * 2 / 5) << size;
    EXPECT_LT(bottom, size / 2 + size * 2 / 5) << size;
    const int chest = middle + (size * 44 / 100 - middle) * 4 / 5;
    EXPECT_LT(Luminance(icon.Get(middle, chest)), 0.03f) << size;
    EXPECT_GT(Luminance(icon.Get(middle - size * 13 / 100, chest)), 0.1f) << size << ": the lamp's light beside it";
  }
}

}  // namespace
