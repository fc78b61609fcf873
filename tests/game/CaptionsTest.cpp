/*
 * Checks captions first on bare objects, where side and strength are worked out from positions and
 * distances alone, then in a running scene where sounds play and the text slots are read back. The
 * fixture loads that scene and keeps pointers into it; a test plays, moves or ends a source, runs
 * some frames and looks up the slot of a side. The captions option is a static setting, so it has
 * to be on before the frames run and is put back after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "content/hud/HudLabels.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Text.h"
#include "game/hud/Captions.h"
#include "game/progress/CrossScenesInformation.h"

namespace {

using engine::Vec3;
using game::Captions;

TEST(CaptionsTest, ASoundIsPlacedOnTheSideItIsHeardFromWhicheverWayTheListenerFaces) {
  engine::Runtime runtime;
  engine::SceneObject* listener = nullptr;
  runtime.Scenes().Register("Game", [&](engine::Scene& scene) { listener = &scene.CreateObject("MainCamera"); });
  runtime.LoadSceneNow("Game");
  struct Case {
    float listenerYaw;
    Vec3 source;
    Captions::Side side;
  };
  // Side depends on the source's direction relative to the listener's yaw, not on world axes. At
  // yaw 0 the listener faces +z, and at yaw 90 it faces +x, so {5, 0, 0} is then ahead and {0, 0,
  // 5} is on the left. The larger horizontal part decides: {1, 2, -5} is a little to the right but
  // counts as behind. {0, 4, 0} is straight overhead, has no horizontal direction at all, and so
  // falls to kAround.
  const Case cases[] = {
      {0, {0, 0, 5}, Captions::kAhead},    {0, {5, 0, 1}, Captions::kRight},    {0, {-5, 0, 1}, Captions::kLeft},
      {0, {1, 2, -5}, Captions::kBehind},  {90, {5, 0, 0}, Captions::kAhead},   {90, {0, 0, 5}, Captions::kLeft},
      {180, {0, 0, 5}, Captions::kBehind}, {180, {-3, 0, 0}, Captions::kRight}, {0, {0, 4, 0}, Captions::kAround},
  };
  for (const Case& c : cases) {
    listener->SetEulerAngles({0, c.listenerYaw, 0});
    EXPECT_EQ(Captions::SideOf(*listener, c.source), c.side) << c.listenerYaw << " " << c.source.x << "," << c.source.z;
  }
}

TEST(CaptionsTest, ACaptionFadesWithDistanceUntilItIsTooFaintToShow) {
  engine::AudioSource source;
  // Full strength holds up to minDistance and none is left past maxDistance. Between them 11 lies
  // halfway, (21 - 11) / (21 - 1) = 0.5.
  source.minDistance = 1;
  source.maxDistance = 21;
  EXPECT_EQ(Captions::Strength(source, 0.5f), 1.0f);
  EXPECT_NEAR(Captions::Strength(source, 11), 0.5f, 1e-5f);
  EXPECT_EQ(Captions::Strength(source, 30), 0.0f);
}

// A listener at the origin facing +z, footsteps to its right, a chime heard everywhere.
class CaptionsSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::CrossScenesInformation::settings.captions = true;
    runtime.Scenes().Register("Game", [this](engine::Scene& scene) {
      scene.CreateObject("MainCamera").AddComponent<engine::AudioListener>();
      steps = &Source(scene, "steps", {6, 0, 0}, "足音", true);
      chime = &Source(scene, "chime", {0, 0, 0}, "チャイム", false);
      auto& owner = scene.CreateObject("Canvas");
      captions = &owner.AddComponent<Captions>();
      const char* sides[] = {"left", "right", "ahead", "behind", "around"};
      // Lines are filled by index in the order left, right, ahead, behind, around, so lines may
      // hold at most five entries, or sides would be read past its end.
      for (std::size_t i = 0; i < captions->lines.size(); ++i) {
        captions->lines[i] = content::HudLabels::Get(std::string("caption.") + sides[i]);
      }
      for (auto& slot : captions->slots) slot = &scene.CreateObject("slot", &owner).AddComponent<engine::Text>();
    });
    runtime.LoadSceneNow("Game");
  }
  void TearDown() override { game::CrossScenesInformation::settings.captions = false; }
  // Makes a source with a silent clip, since captions need a sound that plays and not one that can
  // be heard. The clip's length follows its own sample rate, so it lasts 0.2 s at any rate. The
  // scene owns the returned source, and the fixture's pointers to it hold only while that scene is
  // loaded.
  static engine::AudioSource& Source(engine::Scene& scene, const char* name, Vec3 at, const char* caption,
                                     bool spatial) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.SetPosition(at);
    auto& source = object.AddComponent<engine::AudioSource>();
    auto clip = std::make_shared<engine::AudioClip>();
    clip->samples.assign(clip->sampleRate / 5, 0.0f);  // a fifth of a second
    source.clip = clip;
    source.caption = caption;
    source.spatialBlend = spatial ? 1 : 0;
    source.maxDistance = 20;
    return source;
  }
  // Slots are indexed by the numeric value of the side, so the enumerators must keep matching the
  // array's order.
  engine::Text& Slot(Captions::Side side) { return *captions->slots[static_cast<std::size_t>(side)]; }
  void Run(float seconds) { runtime.RunFor(seconds, 1.0f / 60); }

  engine::Runtime runtime;
  engine::AudioSource* steps = nullptr;
  engine::AudioSource* chime = nullptr;
  Captions* captions = nullptr;
};

TEST_F(CaptionsSceneTest, PlayingSoundsShowTheirCaptionsOnTheirSideAndLingerBrieflyAfterTheyEnd) {
  steps->Play();
  chime->Play();
  // About three frames, well inside the 0.2 s clips, so both sounds are still playing when the
  // slots are read.
  Run(0.05f);
  EXPECT_EQ(Slot(Captions::kRight).text, "足音 ▶");
  EXPECT_GT(Slot(Captions::kRight).color.a, 0.5f);
  EXPECT_EQ(Slot(Captions::kAround).text, "［チャイム］");
  EXPECT_EQ(Slot(Captions::kLeft).text, "");

  Run(0.5f);  // both clips have ended
  EXPECT_EQ(Slot(Captions::kRight).text, "足音 ▶") << "a short sound's caption stays a moment";
  // The clips ended some 0.35 s before this run, so a further kLingerSeconds is past the end of
  // the lingering whatever the constant's value. The check before it needs that constant to be
  // longer than those 0.35 s.
  Run(Captions::kLingerSeconds);
  EXPECT_EQ(Slot(Captions::kRight).text, "");
  EXPECT_EQ(Slot(Captions::kAround).text, "");
}

TEST_F(CaptionsSceneTest, NothingIsShownForSoundsTooFarOrWithTheOptionOff) {
  steps->Object().SetPosition({40, 0, 0});
  steps->Play();
  Run(0.05f);
  EXPECT_EQ(Slot(Captions::kRight).text, "") << "beyond its far distance";
  // Back at 6 units, well within the far distance of 20, so that only the switched-off option can
  // keep the slot empty.
  steps->Object().SetPosition({6, 0, 0});
  game::CrossScenesInformation::settings.captions = false;
  steps->Play();
  Run(0.05f);
  EXPECT_EQ(Slot(Captions::kRight).text, "");
}

TEST_F(CaptionsSceneTest, ALoopStoppedOrSwitchedOffTakesItsCaptionAtOnce) {
  struct Case {
    const char* what;
    std::function<void()> end;
  };
  const Case cases[] = {
      {"stopped", [this] { steps->Stop(); }},
      {"its object switched off", [this] { steps->Object().SetActive(false); }},
      {"the source switched off", [this] { steps->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the previous case's ending, as one leaves the object inactive and another the source
    // disabled. Both are switched on again before Play, so that each case starts from a sounding
    // loop.
    steps->Object().SetActive(true);
    steps->SetEnabled(true);
    steps->loop = true;
    steps->Play();
    Run(0.5f);
    ASSERT_EQ(Slot(Captions::kRight).text, "足音 ▶");
    c.end();
    // Much shorter than the time an ended sound's caption lingers, so an empty slot here shows
    // that the caption was dropped at once and did not just run out.
    Run(0.05f);
    EXPECT_EQ(Slot(Captions::kRight).text, "");
  }
}

TEST_F(CaptionsSceneTest, WhileACoveringPanelShowsNoCaptionDoes) {
  engine::SceneObject& panel = runtime.ActiveScene()->CreateObject("gameOver");
  panel.SetActive(false);
  captions->hiddenUnder = {&panel};
  // Looping keeps the footsteps sounding until the panel has come and gone, so the caption's
  // return does not hang on the length of the clip.
  steps->loop = true;
  steps->Play();
  chime->Play();
  Run(0.05f);
  ASSERT_NE(Slot(Captions::kRight).text, "");
  panel.SetActive(true);
  Run(0.05f);
  EXPECT_EQ(Slot(Captions::kRight).text, "");
  EXPECT_EQ(Slot(Captions::kAround).text, "");
  panel.SetActive(false);
  Run(0.05f);
  EXPECT_EQ(Slot(Captions::kRight).text, "足音 ▶") << "back once the panel goes";
}

}  // namespace
