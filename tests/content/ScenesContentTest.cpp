/*
 * Checks the game's texts and the screens made from them: that the story and label files split
 * into the expected parts, that controls stay reachable and clear of a phone's insets, and that
 * the right wording and colours appear. The parsing tests call the content functions directly,
 * while the screen tests load real scenes into a fresh runtime for each case. Where a device
 * matters, a scripted input source describes it, and must be added before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/TextAssets.h"
#include "content/ui/Labels.h"
#include "content/ui/Palette.h"
#include "engine/core/ContentFault.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/support/FreshProgress.h"
#include "tests/support/SafeAreaCheck.h"
#include "tests/support/ScriptedInput.h"

namespace {

using engine::Log;

TEST(ScenesContentTest, TheStoryHoldsFiveBriefingsAndAThreeSentenceEpilogue) {
  // Pieces 0 to 4 are the nights' briefings and piece 5 is the epilogue, which is split again into
  // sentences below. At least six pieces are needed before piece 5 may be read.
  const std::vector<std::string> pieces = engine::Split(content::TextAsset("Story"), "＠");
  ASSERT_GE(pieces.size(), 6u);
  for (int night = 0; night < 5; ++night) EXPECT_FALSE(pieces[night].empty()) << "night " << night;
  const std::vector<std::string> sentences = engine::Split(pieces[5], "^");
  ASSERT_GE(sentences.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(sentences[i].empty()) << "sentence " << i;
  for (const char* name : {"EndingAfter", "Tutorial1", "Tutorial2", "Tutorial3", "Credits", "GalleryLocked",
                           "GalleryUnlocked", "SoundNotice", "ContinueWarning", "BackToTitle"}) {
    EXPECT_FALSE(content::TextAsset(name).empty()) << name;
  }
}

TEST(ScenesContentTest, LabelLinesReadAsKeysAndValues) {
  Log::SetMuted(true);
  Log::ClearRecent();
  // Faults are set to be logged for this test, so that the broken line is counted and parsing goes
  // on; the earlier mode is put back at the end.
  const engine::ContentFault::Mode mode = engine::ContentFault::GetMode();
  engine::ContentFault::SetMode(engine::ContentFault::Mode::Log);
  const int faults = engine::ContentFault::Count();
  // Each line tries one rule: a comment is skipped, a carriage return is dropped, an empty value
  // is kept, a written backslash and n become a line break, and only the first equals sign
  // divides, so formula holds a=b. The last line has none and is left out, which leaves four
  // labels.
  const auto labels =
      content::Labels::Parse("# a note\nyes=はい\r\nempty=\ntwo=一行目\\n二行目\nformula=a=b\nno equals\n");
  EXPECT_EQ(labels.at("yes"), "はい");
  EXPECT_EQ(labels.at("empty"), "");
  EXPECT_EQ(labels.at("two"), "一行目\n二行目");
  EXPECT_EQ(labels.at("formula"), "a=b");
  EXPECT_EQ(labels.size(), 4u);
  EXPECT_TRUE(Log::Contains("Labels: a line without '=': no equals"));
  EXPECT_EQ(engine::ContentFault::Count(), faults + 1) << "a broken line is a content fault";
  engine::ContentFault::SetMode(mode);
  Log::SetMuted(false);
}

// Every control of a scene lies on the 1280x720 screen, and buttons are big enough for a thumb.
void ExpectReachableControls(const engine::Scene& scene) {
  for (const engine::Selectable* control : scene.FindComponents<engine::Selectable>(true)) {
    const auto* rect = control->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << control->Object().Path();
    const engine::UIRect area = rect->ScreenRect();
    EXPECT_GE(area.min.x, 0) << control->Object().Path();
    EXPECT_GE(area.min.y, 0) << control->Object().Path();
    EXPECT_LE(area.max.x, 1280) << control->Object().Path();
    EXPECT_LE(area.max.y, 720) << control->Object().Path();
    // The height rule applies to buttons alone; other selectable controls need only lie within the
    // screen.
    if (dynamic_cast<const engine::Button*>(control)) {
      EXPECT_GE(area.Size().y, 96) << control->Object().Path();
    }
  }
}

TEST(ScenesContentTest, TheThreeScreensFindAllTheirContentAndKeepTheirControlsOnScreen) {
  Log::SetMuted(true);
  testsupport::FreshProgress fresh;
  for (const char* name : {"Title", "NightStart", "Ending"}) {
    SCOPED_TRACE(name);
    Log::ClearRecent();
    engine::Runtime runtime;
    content::RegisterScenes(runtime.Scenes());
    // An empty night goes in after the real scenes are registered, so a screen that moves on has a
    // scene to load without building the whole game.
    runtime.Scenes().Register("Game", [](engine::Scene&) {});
    ASSERT_TRUE(runtime.LoadSceneNow(name));
    ExpectReachableControls(*runtime.ActiveScene());
    const int faults = engine::ContentFault::Count();
    runtime.RunFor(4.5f);
    EXPECT_EQ(engine::ContentFault::Count(), faults) << testing::PrintToString(Log::Recent());
  }
  Log::SetMuted(false);
}

TEST(ScenesContentTest, TheThreeScreensKeepClearOfAPhonesNotchAndGestureBar) {
  Log::SetMuted(true);
  testsupport::FreshProgress fresh;
  for (const char* name : {"Title", "NightStart", "Ending"}) {
    SCOPED_TRACE(name);
    engine::Runtime runtime;
    testsupport::ScriptedInput phone;
    phone.next.screenWidth = testsupport::kInsetPhoneWidth;
    phone.next.screenHeight = testsupport::kInsetPhoneHeight;
    phone.next.safeInsets = testsupport::kInsetPhoneInsets;
    runtime.Service<engine::Input>().AddSource(&phone);
    content::RegisterScenes(runtime.Scenes());
    runtime.Scenes().Register("Game", [](engine::Scene&) {});
    ASSERT_TRUE(runtime.LoadSceneNow(name));
    // One frame lets the runtime take in the phone's size and insets before the layout is
    // measured.
    runtime.Step(1.0f / 60);
    // The briefing's lamp is a glow from above the page.
    testsupport::ExpectInsideSafeArea(*runtime.ActiveScene(), {"Canvas/lamp"});
  }
  Log::SetMuted(false);
}

TEST(ScenesContentTest, TheChoicesThatEraseProgressAreSetApartFromTheSafeOnes) {
  testsupport::FreshProgress fresh;
  engine::Runtime runtime;
  content::RegisterScenes(runtime.Scenes());
  ASSERT_TRUE(runtime.LoadSceneNow("Title"));
  // A missing button gives a clear colour, so a wrong path fails the comparison instead of
  // dereferencing null.
  auto face = [&](const char* path) {
    const engine::SceneObject* button = runtime.ActiveScene()->Find(path);
    return button ? button->GetComponent<engine::Image>()->color : engine::Color::Clear();
  };
  EXPECT_EQ(face("Canvas/continueWarining/yes"), content::Palette::kDangerButton);
  EXPECT_EQ(face("Canvas/continueWarining/no"), content::Palette::kButton);
}

TEST(ScenesContentTest, TheBriefingsControlPagesDescribeTheControlsInUse) {
  testsupport::FreshProgress fresh;
  struct Case {
    engine::ControlScheme scheme;
    bool pad;
    const char* suffix;
  };
  // The gamepad changes the pages only under the touch scheme. With the PC scheme, the PC pages
  // stay whether or not a pad is present.
  for (const Case c : {Case{engine::ControlScheme::Touch, false, ""}, Case{engine::ControlScheme::Pc, false, "Pc"},
                       Case{engine::ControlScheme::Pc, true, "Pc"}, Case{engine::ControlScheme::Touch, true, "Pad"}}) {
    engine::Runtime runtime;
    testsupport::ScriptedInput devices;
    devices.next.gamepadPresent = c.pad;
    runtime.Service<engine::Input>().AddSource(&devices);
    runtime.Service<engine::Input>().SetControlScheme(c.scheme);
    // The step reads the devices before the scene is loaded, so that the pad is already known when
    // the pages are filled in.
    runtime.Step(1.0f / 60);
    content::RegisterScenes(runtime.Scenes());
    ASSERT_TRUE(runtime.LoadSceneNow("NightStart"));
    for (const char* page : {"Tutorial1", "Tutorial2", "Tutorial3"}) {
      // The suffix is joined to the page's name, so touch with a pad expects the text Tutorial1Pad
      // on the object Tutorial1.
      EXPECT_EQ(runtime.ActiveScene()->Find(std::string("Canvas/") + page)->GetComponent<engine::Text>()->text,
                content::TextAsset(std::string(page) + c.suffix))
          << page << c.suffix;
    }
    // The scripted source is destroyed before the runtime, being declared after it, so it is taken
    // out of the input first.
    runtime.Service<engine::Input>().RemoveSource(&devices);
  }
}

}  // namespace
