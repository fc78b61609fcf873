/*
 * Starts real game scenes, captures frames and judges them by brightness instead of comparing them
 * with stored pictures. Each test finds the scene's heading, measures the light inside its
 * rectangle, then empties the text and captures again to show that the light came from the glyphs.
 * This check changes the scene, so it comes last in each test, after the other measurements.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/progress/CrossScenesInformation.h"
#include "tests/platform/RenderTest.h"

namespace platformtest {
namespace {

using GameScenesRenderTest = RenderTest;

// The largest text on screen: the scene's heading.
engine::Text* Heading(const engine::Scene& scene) {
  engine::Text* heading = nullptr;
  for (engine::Graphic* graphic : engine::UISystem::DrawOrder(scene)) {
    auto* text = dynamic_cast<engine::Text*>(graphic);
    // Faint or empty texts are passed over, and on equal font sizes the first in draw order stays.
    // The result is null when no text qualifies.
    if (text && !text->text.empty() && text->DrawColor().a > 0.5f && (!heading || text->fontSize > heading->fontSize)) {
      heading = text;
    }
  }
  return heading;
}

// The heading's glyphs light its own rectangle; with its text emptied the rectangle goes dark.
void ExpectHeadingDrawnWhereItSits(engine::Runtime& runtime, const Frame& frame, const std::function<Frame()>& again) {
  engine::Text* heading = Heading(*runtime.ActiveScene());
  ASSERT_NE(heading, nullptr);
  // The rectangle is read before the text is cleared, so both frames are measured over the same
  // area.
  const engine::UIRect rect = heading->GetComponent<engine::RectTransform>()->ScreenRect();
  const float drawn = frame.BrightShareInScreenRect(rect.min, rect.max, 110);
  EXPECT_GT(drawn, 0.02f) << heading->text;
  heading->text.clear();
  // The remaining light must fall below a quarter: if 8% of the rectangle was bright, less than 2%
  // may be afterwards. Some is allowed, as the background may be bright too.
  EXPECT_LT(again().BrightShareInScreenRect(rect.min, rect.max, 110), drawn * 0.25f) << "the light came from the text";
}

TEST_F(GameScenesRenderTest, TitleShowsItsHeading) {
  // A player who did the first start's brightness check.
  engine::Runtime& runtime =
      StartGameScene("Title", [] { game::CrossScenesInformation::settings.brightnessChecked = true; });
  const Frame frame = Capture(30);
  EXPECT_GT(frame.BrightShare(0, 0, 1280, 720, 60), 0.005f) << "a blank title";
  ExpectHeadingDrawnWhereItSits(runtime, frame, [this] { return Capture(1); });
}

TEST_F(GameScenesRenderTest, BriefingShowsTheDayHeading) {
  engine::Runtime& runtime = StartGameScene("NightStart");
  const Frame frame = Capture(90);
  ExpectHeadingDrawnWhereItSits(runtime, frame, [this] { return Capture(1); });
}

TEST_F(GameScenesRenderTest, GameSceneIsTheDarkSchoolUnderTheTorchWithTheHudOver) {
  engine::Runtime& runtime = StartGameScene("Game");
  // As the game starts on software GL; the black screen fades out as the night begins.
  runtime.Service<engine::QualitySettings>().SetLevel(2);
  const Frame frame = Capture(150);
  ASSERT_NE(engine::Camera::Active(*runtime.ActiveScene()), nullptr);
  const float centre = frame.MeanLuma(540, 260, 740, 460);
  const float leftEdge = frame.MeanLuma(0, 200, 60, 520);
  const float rightEdge = frame.MeanLuma(1220, 200, 1280, 520);
  EXPECT_GT(centre, 15) << "the torch lights what is ahead";
  // The brighter edge sets the bar, so light falling to one side fails too: with edges at 6 and 9,
  // the centre must exceed 18.
  EXPECT_GT(centre, 2 * std::max(leftEdge, rightEdge)) << "the beam is brighter in the middle than at the sides";
  ExpectHeadingDrawnWhereItSits(runtime, frame, [this] { return Capture(1); });
}

}  // namespace
}  // namespace platformtest
