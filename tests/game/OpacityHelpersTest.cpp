/*
 * Checks that the opacity helpers for images, texts, sprites and outlines write a visual's alpha
 * and leave its other colours alone. A template builds a fresh scene per visual type, sets a known
 * colour through a member pointer and compares that field after each SetOpacity call; a second
 * test covers the colours that lie beside the changed one.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "game/hud/ImageExt.h"
#include "game/hud/OutlineExt.h"
#include "game/hud/SpriteRendererExt.h"
#include "game/hud/TextExt.h"

namespace {

using engine::Color;

// Each helper with the colour it must change, read back from the visual.
template <class Visual, class Helper>
void ExpectAlphaOnly(Color Visual::*colour) {
  engine::Runtime runtime;
  engine::Scene scene("Fixture", runtime);
  Visual& visual = scene.CreateObject("visual").AddComponent<Visual>();
  const Color start{0.2f, 0.4f, 0.6f, 0.8f};
  visual.*colour = start;
  // 1.7 and -0.3 lie outside 0 to 1, so a helper that clamped would fail here, and 0.25 after 0
  // shows that full transparency costs no colour.
  for (const float alpha : {0.5f, 1.7f, -0.3f, 0.0f, 0.25f}) {
    Helper::SetOpacity(visual, alpha);
    EXPECT_EQ(visual.*colour, start.WithAlpha(alpha)) << "alpha " << alpha << " is stored as given";
  }
}

TEST(OpacityHelpersTest, EachHelperReplacesOnlyTheAlphaAndStoresItUnclamped) {
  ExpectAlphaOnly<engine::Image, game::ImageExt>(&engine::Image::color);
  ExpectAlphaOnly<engine::Text, game::TextExt>(&engine::Text::color);
  ExpectAlphaOnly<engine::SpriteRenderer, game::SpriteRendererExt>(&engine::SpriteRenderer::color);
  ExpectAlphaOnly<engine::Outline, game::OutlineExt>(&engine::Outline::frontColor);
}

TEST(OpacityHelpersTest, TheOutlineKeepsItsBackColourAndTheImageItsTint) {
  engine::Runtime runtime;
  engine::Scene scene("Fixture", runtime);
  auto& outline = scene.CreateObject("outline").AddComponent<engine::Outline>();
  const Color back = outline.backColor;
  game::OutlineExt::SetOpacity(outline, 0.1f);
  EXPECT_EQ(outline.backColor, back);

  auto& image = scene.CreateObject("image").AddComponent<engine::Image>();
  image.tint = {0.5f, 0.5f, 0.5f, 0.9f};
  game::ImageExt::SetOpacity(image, 0.3f);
  EXPECT_EQ(image.tint, (Color{0.5f, 0.5f, 0.5f, 0.9f}));
}

}  // namespace
