/*
 * Follows the title scene from its opening notice to the moment it hands over to another scene.
 * The fixture builds the scene on each Open; progress has to be stored and saved before that,
 * because the title reads the saved record. Button presses are replaced by direct calls to the
 * title's methods, and the tests then look at which objects are active, what is stored and which
 * scene is running. Timed steps are checked shortly before and shortly after they are due, with
 * the spans given to Run adding up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/ui/Labels.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/screens/BrightnessCheck.h"
#include "game/screens/Title.h"
#include "tests/support/FreshProgress.h"

namespace {

using engine::Log;
using Store = game::CrossScenesInformation;
constexpr float kFrame = 1.0f / 60.0f;

// Makes a new clip on each call, long enough for a source to count as playing.
engine::AudioClipRef Silence() {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->samples.assign(22050, 0.0f);
  return clip;
}

// A title scene with every reference the component expects, and the two scenes it can lead to.
class TitleTest : public ::testing::Test {
 protected:
  // The two scenes the title leads to are empty, since arriving there is checked by name alone.
  void SetUp() override {
    Log::SetMuted(true);
    Log::ClearRecent();
    runtime.Scenes().Register("Title", [this](engine::Scene& scene) { Build(scene); });
    runtime.Scenes().Register("NightStart", [](engine::Scene&) {});
    runtime.Scenes().Register("Game", [](engine::Scene&) {});
  }
  void TearDown() override { Log::SetMuted(false); }

  void Build(engine::Scene& scene) {
    auto object = [&scene](const char* name, engine::SceneObject* parent = nullptr) -> engine::SceneObject& {
      return scene.CreateObject(name, parent);
    };
    auto sound = [&](const char* name, engine::SceneObject* parent = nullptr) -> engine::AudioSource& {
      auto& source = object(name, parent).AddComponent<engine::AudioSource>();
      source.clip = Silence();
      return source;
    };
    title = &object("Title").AddComponent<game::Title>();
    title->bestScore = content::Labels::Get("title.bestScore");
    title->buttons = &object("buttons");
    // This object and the next are not handed to the title through a field. The tests find them by
    // path, so their names and their parent have to stay as they are.
    object("gallery", title->buttons.Get());
    object("strangeGuy3", title->buttons.Get());
    title->credit = &object("credit");
    title->loadcontinue = &object("continue");
    title->fade = &object("fade").AddComponent<engine::Image>();
    // Black but fully transparent, so a running fade shows as an alpha between 0 and 1.
    title->fade->color = engine::Color::Black().WithAlpha(0);
    title->continueWarining = &object("continueWarining");
    title->click = &sound("click");
    title->gallery = &object("galleryPage");
    object("locked", title->gallery.Get());
    object("unlocked", title->gallery.Get());
    title->star = &object("star");
    title->S3_score = &object("S3_score").AddComponent<engine::Text>();
    title->soundWarning = &object("soundWarning");
    object("icon", title->soundWarning.Get()).AddComponent<engine::Image>();
    object("text", title->soundWarning.Get()).AddComponent<engine::Text>();
    // The notice and the pages start hidden, so seeing one later means that the title showed it.
    // "continue", "star" and "fade" are left active for the opposite reason: finding them hidden
    // means that the title hid them.
    title->soundWarning->SetActive(false);
    title->buttons->SetActive(false);
    title->credit->SetActive(false);
    title->gallery->SetActive(false);
    title->continueWarining->SetActive(false);
    auto& figure = object("StrangeGuy").AddComponent<engine::Animator>();
    figure.AddState("Idle");
    figure.AddState("HumanoidWalk");
    bgm = &sound("BGM");
    piano = &sound("piano");
    // Read while the scene is being built, so a test must set the flag before Open.
    if (withCheck) {
      check = &title->Object().AddComponent<game::BrightnessCheck>();
      check->atFirstStart = true;
      check->page = &object("brightnessCheck");
    }
  }

  void Open() { runtime.LoadSceneNow("Title"); }
  void Run(float seconds) { runtime.RunFor(seconds, kFrame); }
  bool Shown(const char* path) const { return runtime.ActiveScene()->Find(path)->ActiveSelf(); }
  std::string SceneName() const { return runtime.ActiveScene()->Name(); }
  // Looks for an image first and falls back to the text, so the object must carry one of the two.
  float Alpha(const char* path) const {
    const auto* object = runtime.ActiveScene()->Find(path);
    if (const auto* image = object->GetComponent<engine::Image>()) return image->color.a;
    return object->GetComponent<engine::Text>()->color.a;
  }

  testsupport::FreshProgress progress;
  engine::Runtime runtime;
  game::Title* title = nullptr;
  bool withCheck = false;  // the brightness check beside the title, as the first start shows it
  game::BrightnessCheck* check = nullptr;
  engine::AudioSource* bgm = nullptr;
  engine::AudioSource* piano = nullptr;
};

// The first group of fields is written to the record, the second is what the menu must show for
// it. Without a record the stored values are not applied.
struct MenuCase {
  const char* name;
  bool recordExists;
  bool metStrangeGuy;
  bool cleared;
  int maxScore;
  // What the menu shows.
  bool resume;
  bool unlocks;  // gallery button, challenge button and star
  bool galleryUnlocked;
};

// The continue button follows metStrangeGuy and the extra entries follow cleared, each without
// regard to the other. The gallery needs a best score of 10: with 9 it is still locked.
TEST_F(TitleTest, TheMenuShowsWhatTheStoredProgressUnlocks) {
  const MenuCase cases[] = {
      {"first start", false, false, false, 0, false, false, false},
      {"met the strange guy", true, true, false, 0, true, false, false},
      {"story finished", true, true, true, 0, true, true, false},
      {"best score 9", true, false, true, 9, false, true, false},
      {"best score 10", true, false, true, 10, false, true, true},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case and gone at the end of the round, so that no case builds on the
    // record of the one before.
    testsupport::FreshProgress fresh;
    Log::ClearRecent();
    std::string saved;
    if (c.recordExists) {
      Store::metStrangeGuy = c.metStrangeGuy;
      Store::cleared = c.cleared;
      Store::S3_maxScore = c.maxScore;
      Store::Save();
      saved = fresh.SavedText();
      // What the title shows comes from the record, not from what happens to be in memory.
      Store::metStrangeGuy = !c.metStrangeGuy;
      Store::cleared = !c.cleared;
      // If the title used the value in memory, 99 would unlock the gallery in every case and turn
      // up in the score text.
      Store::S3_maxScore = 99;
    }
    Open();
    EXPECT_EQ(Shown("continue"), c.resume);
    // Asks for the entry's own flag. Its parent "buttons" is still inactive at this point, so
    // nothing under it is on screen yet.
    EXPECT_EQ(Shown("buttons/gallery"), c.unlocks);
    EXPECT_EQ(Shown("buttons/strangeGuy3"), c.unlocks);
    EXPECT_EQ(Shown("star"), c.unlocks);
    EXPECT_EQ(Shown("galleryPage/locked"), !c.galleryUnlocked);
    EXPECT_EQ(Shown("galleryPage/unlocked"), c.galleryUnlocked);
    EXPECT_EQ(title->S3_score->text, "最高スコア：" + std::to_string(c.maxScore));
    EXPECT_FALSE(Shown("fade"));
    EXPECT_EQ(runtime.ActiveScene()->Find("StrangeGuy")->GetComponent<engine::Animator>()->CurrentState(),
              "HumanoidWalk");
    if (c.recordExists) {
      EXPECT_TRUE(Log::Contains(saved)) << "the loaded record is written to the log";
    } else {
      EXPECT_TRUE(fresh.Preferences().HasKey("savedata")) << "a first start creates the record";
      // Opening the title without a record also leaves this setting switched on.
      EXPECT_TRUE(Store::UIfade);
    }
  }
}

TEST_F(TitleTest, TheOpeningShowsTheNoticeThenTheMusicAndTheMenuAt4Point1Seconds) {
  Open();
  // The notice is already active here but still fully transparent, so its alpha has to be checked
  // as well as its flag.
  Run(0.35f);
  EXPECT_TRUE(Shown("soundWarning"));
  EXPECT_EQ(Alpha("soundWarning/icon"), 0.0f);
  EXPECT_EQ(Alpha("soundWarning/text"), 0.0f);
  Run(0.4f);  // 0.75 s: faded in
  EXPECT_EQ(Alpha("soundWarning/icon"), 1.0f);
  EXPECT_EQ(Alpha("soundWarning/text"), 1.0f);
  Run(2.6f);  // 3.35 s: still there
  EXPECT_EQ(Alpha("soundWarning/icon"), 1.0f);
  Run(0.4f);  // 3.75 s: faded out
  EXPECT_EQ(Alpha("soundWarning/icon"), 0.0f);
  EXPECT_EQ(Alpha("soundWarning/text"), 0.0f);
  // Faded out is not yet gone: the object stays active until the menu takes over.
  EXPECT_TRUE(Shown("soundWarning"));
  Run(0.3f);  // 4.05 s
  // At 4.05 s nothing may have changed yet and at 4.15 s everything must have, which pins the
  // switch to the 0.1 s around 4.1.
  EXPECT_FALSE(bgm->IsPlaying());
  EXPECT_FALSE(Shown("buttons"));
  EXPECT_FALSE(Log::Contains("クリックしたよ"));
  Run(0.1f);  // 4.15 s
  EXPECT_TRUE(bgm->IsPlaying());
  EXPECT_FALSE(Shown("soundWarning"));
  EXPECT_TRUE(Shown("buttons"));
  EXPECT_TRUE(Log::Contains("クリックしたよ"));
  EXPECT_TRUE(title->click->IsPlaying()) << "the automatic page change clicks too";
}

TEST_F(TitleTest, OnTheFirstStartTheOpeningWaitsUntilTheBrightnessCheckIsClosed) {
  withCheck = true;
  Store::settings.brightnessChecked = false;
  Open();
  ASSERT_TRUE(Shown("brightnessCheck"));
  // Longer than the whole opening, so an opening that ran on unseen behind the check would have
  // reached the menu by now.
  Run(6);
  EXPECT_FALSE(Shown("soundWarning")) << "nothing under the check";
  EXPECT_FALSE(bgm->IsPlaying());
  EXPECT_FALSE(Shown("buttons"));
  check->Done();
  // The opening counts its time from Done. After 0.75 s the notice is fully visible, just as it is
  // without a check.
  Run(0.75f);
  EXPECT_TRUE(Shown("soundWarning"));
  EXPECT_EQ(Alpha("soundWarning/icon"), 1.0f) << "the notice, in full view";
  EXPECT_FALSE(bgm->IsPlaying());
  // Brings the time since Done to 0.05 s past kMenuAt.
  Run(game::Title::kMenuAt - 0.75f + 0.05f);
  EXPECT_TRUE(bgm->IsPlaying());
  EXPECT_TRUE(Shown("buttons"));

  // Once the check is done, a later start opens at once.
  Open();
  // The check is built again, as withCheck is still true, but Done has been remembered and its
  // page stays hidden.
  EXPECT_FALSE(Shown("brightnessCheck"));
  Run(0.75f);
  EXPECT_EQ(Alpha("soundWarning/icon"), 1.0f);
}

TEST_F(TitleTest, ShowPageShowsOneOfTheThreePagesLogsAndClicks) {
  struct Case {
    int page;
    bool menu, credits, gallery;
  };
  Open();
  // Page 0 is the menu, 2 the credits and 3 the gallery. Page 1 shows none of them, yet it logs
  // and clicks like the others.
  for (const Case c : {Case{2, false, true, false}, Case{3, false, false, true}, Case{0, true, false, false},
                       Case{1, false, false, false}}) {
    SCOPED_TRACE(c.page);
    Log::ClearRecent();
    // Ends the click of the previous round, so a playing sound must come from this call.
    title->click->Stop();
    title->ShowPage(c.page);
    EXPECT_EQ(Shown("buttons"), c.menu);
    EXPECT_EQ(Shown("credit"), c.credits);
    EXPECT_EQ(Shown("galleryPage"), c.gallery);
    EXPECT_EQ(Log::Recent(), std::vector<std::string>{"クリックしたよ"});
    EXPECT_TRUE(title->click->IsPlaying());
  }
}

TEST_F(TitleTest, ANewGameWithoutProgressStartsAtOnceAndKeepsTheStoredNight) {
  // A night index alone does not count as progress: with none of the met flags and no cleared set,
  // the title starts without asking.
  Store::nightIndex = 2;
  Store::isS3Game = true;
  Store::Save();
  Open();
  const std::string saved = progress.SavedText();
  title->PushStart();
  EXPECT_FALSE(Shown("continueWarining"));
  EXPECT_TRUE(Shown("fade"));
  EXPECT_TRUE(piano->IsPlaying());
  // The flag is cleared in memory, while the saved text stays as it was.
  EXPECT_FALSE(Store::isS3Game);
  EXPECT_EQ(Store::nightIndex, 2);
  EXPECT_EQ(progress.SavedText(), saved) << "no reset";
  // The fade is under way at 2 s. The scene is still the title at 3.95 s and has changed by 4.05
  // s, so the start takes about four seconds.
  Run(2.0f);
  EXPECT_GT(Alpha("fade"), 0.0f);
  EXPECT_LT(Alpha("fade"), 1.0f);
  Run(1.95f);
  EXPECT_EQ(SceneName(), "Title");
  Run(0.1f);
  EXPECT_EQ(SceneName(), "NightStart");
}

TEST_F(TitleTest, WithProgressANewGameAsksFirstNoChangesNothingYesResetsAndStarts) {
  Store::nightIndex = 4;
  Store::metStrangeGuy = Store::metTrapper = Store::metHanged = Store::cleared = true;
  Store::S3_maxScore = 12;
  // This value and the best score are there to show what a reset must leave alone.
  Store::sensi = 3;
  Store::Save();
  Open();
  const std::string saved = progress.SavedText();

  title->PushStart();
  EXPECT_TRUE(Shown("continueWarining"));
  EXPECT_FALSE(Shown("fade"));
  EXPECT_FALSE(piano->IsPlaying());

  title->pushWarning(false);
  EXPECT_FALSE(Shown("continueWarining"));
  EXPECT_FALSE(Shown("fade"));
  EXPECT_EQ(progress.SavedText(), saved);
  EXPECT_EQ(Store::nightIndex, 4);
  // Longer than the four seconds a start takes, so a start set off by the "no" would show up here.
  Run(4.5f);
  EXPECT_EQ(SceneName(), "Title");

  title->PushStart();
  title->pushWarning(true);
  EXPECT_FALSE(Shown("continueWarining"));
  EXPECT_TRUE(Shown("fade"));
  EXPECT_TRUE(piano->IsPlaying());
  // The reset takes the night back to 0 and clears the four story flags, but keeps the score of 12
  // and the setting.
  EXPECT_EQ(Store::nightIndex, 0);
  EXPECT_FALSE(Store::metStrangeGuy || Store::metTrapper || Store::metHanged || Store::cleared);
  EXPECT_EQ(Store::S3_maxScore, 12);
  EXPECT_EQ(Store::sensi, 3.0f);
  EXPECT_NE(progress.SavedText(), saved) << "the reset is saved at once";
  Run(4.05f);
  EXPECT_EQ(SceneName(), "NightStart");
}

TEST_F(TitleTest, ContinueKeepsTheNightAndTheChallengeButtonGoesStraightToTheGame) {
  Store::nightIndex = 4;
  Store::metStrangeGuy = Store::cleared = true;
  Store::Save();
  Open();
  title->StartStrangeGuy3();
  EXPECT_TRUE(Store::isS3Game);
  EXPECT_FALSE(Shown("fade"));
  // The challenge has no fade, so a single frame is enough to arrive in the game.
  runtime.Step(kFrame);
  EXPECT_EQ(SceneName(), "Game");

  // Loads the title again, which also points the fixture at the new component.
  Open();
  title->StartGame();
  EXPECT_FALSE(Store::isS3Game) << "a story start clears the challenge flag";
  Run(4.05f);
  EXPECT_EQ(SceneName(), "NightStart");
  EXPECT_EQ(Store::nightIndex, 4) << "winning the last night does not move past it";
}

}  // namespace
