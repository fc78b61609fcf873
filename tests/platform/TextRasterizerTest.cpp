/*
 * Checks the text path from font lookup to finished bitmap. The tests of layout build a
 * FontLibrary, hand it to a TextRasterizer and measure the bitmap's bytes or size instead of
 * comparing pictures, so small changes in glyph shapes do not break them.
 */
#include <gtest/gtest.h>

#include "platform/FontFiles.h"
#include "platform/FontLibrary.h"
#include "platform/TextRasterizer.h"

namespace {

using engine::TextAlignment;
using platform::TextRequest;

TEST(FontFilesTest, FindsTheIpaexFacesThroughFontconfigAndNoStandIns) {
  EXPECT_TRUE(platform::FontFiles::Find("IPAexGothic").has_value());
  EXPECT_TRUE(platform::FontFiles::Find("IPAexMincho").has_value());
  // Fontconfig can offer a nearest match for an unknown family, so an empty result shows that Find
  // turns the substitute down.
  EXPECT_FALSE(platform::FontFiles::Find("Yoake No Such Family").has_value());
}

// The mean column of the glyphs, from 0 (left edge) to 1 (right edge) of the bitmap.
float InkCentre(const platform::TextBitmap& bitmap) {
  double sum = 0, weight = 0;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      // Two bytes a pixel, coverage first and shadow second: in a bitmap 600 wide, column 3 of row
      // 2 has its coverage at (2 * 600 + 3) * 2 = 2406.
      const float ink = bitmap.coverageAndShadow[(static_cast<std::size_t>(y) * bitmap.width + x) * 2] / 255.0f;
      sum += ink * x;
      weight += ink;
    }
  }
  // A bitmap without ink gives -1, below the low bound of every case, so a blank picture cannot
  // pass.
  return weight > 0 ? static_cast<float>(sum / weight / bitmap.width) : -1.0f;
}

TEST(TextRasterizerTest, AlignsWrappedLinesWithinTheWrapWidth) {
  platform::FontLibrary fonts;
  platform::TextRasterizer rasterizer(fonts);
  struct Case {
    TextAlignment alignment;
    float low, high;
  };
  for (const Case& c : {Case{TextAlignment::TopLeft, 0.0f, 0.3f}, Case{TextAlignment::Center, 0.4f, 0.6f},
                        Case{TextAlignment::BottomRight, 0.7f, 1.0f}}) {
    TextRequest request{"夜", engine::FontFace::Gothic, 40, 600, c.alignment, 1.2f};
    const platform::TextBitmap bitmap = rasterizer.Rasterize(request);
    // The bitmap must keep the whole wrap width; cut to the single glyph, its centre would lie
    // near the middle for each alignment.
    ASSERT_GE(bitmap.width, 600);
    const float centre = InkCentre(bitmap);
    EXPECT_GT(centre, c.low) << static_cast<int>(c.alignment);
    EXPECT_LT(centre, c.high) << static_cast<int>(c.alignment);
  }
}

TEST(TextRasterizerTest, WrapsLongTextIntoMoreLinesAndGrowsDownwards) {
  platform::FontLibrary fonts;
  platform::TextRasterizer rasterizer(fonts);
  const std::string story = "夜の校舎の掃除を頼まれた。報酬は悪くない。条件はひとつだけ。";
  const auto oneLine = rasterizer.Rasterize({story, engine::FontFace::Mincho, 32, 0, TextAlignment::Left, 1.2f});
  // The story has 30 full-width characters; at 32 each they need about 960, so a width of 400
  // takes three lines, while a width of 0 leaves the text unwrapped.
  const auto wrapped = rasterizer.Rasterize({story, engine::FontFace::Mincho, 32, 400, TextAlignment::Left, 1.2f});
  EXPECT_EQ(oneLine.lineCount, 1);
  EXPECT_EQ(wrapped.lineCount, 3);
  EXPECT_GT(wrapped.height, oneLine.height * 2);
  EXPECT_LT(wrapped.width, oneLine.width);
  // A shadow lies under the glyphs, offset down and right, so light text reads over the scene.
  bool shadowed = false;
  // Starts at 1 and steps by 2 to read the shadow bytes alone.
  for (std::size_t i = 1; i < wrapped.coverageAndShadow.size(); i += 2)
    shadowed = shadowed || wrapped.coverageAndShadow[i] > 100;
  EXPECT_TRUE(shadowed);
}

TEST(TextRasterizerTest, EmptyTextDrawsNothing) {
  platform::FontLibrary fonts;
  platform::TextRasterizer rasterizer(fonts);
  EXPECT_TRUE(rasterizer.Rasterize({"", engine::FontFace::Gothic, 32, 0, TextAlignment::Center, 1.2f})
                  .coverageAndShadow.empty());
}

}  // namespace
