/*
 * Runs the title screen from loading the record to leaving for a run. Start loads or creates the
 * saved record first, because the unlocks, the continue mark and the brightness flag are read from
 * CrossScenesInformation right after. The opening then plays at once, or is held back until Update
 * sees the brightness check done, and it ends by showing the main menu. From there ShowPage
 * switches between pages, while a story run passes an overwrite question and a fade before its
 * scene loads, and a challenge run loads its scene directly.
 */
#include "game/screens/Title.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ReferenceList.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/hud/ImageExt.h"
#include "game/hud/TextExt.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/screens/BrightnessCheck.h"
#include "game/screens/ScreenFades.h"
#include "game/screens/ScreenObjects.h"

namespace game {

void Title::DeclareReferences(engine::ReferenceList& references) const {
  references.Required("buttons", buttons);
  references.Required("credit", credit);
  references.Required("loadcontinue", loadcontinue);
  references.Required("fade", fade);
  references.Required("continueWarining", continueWarining);
  references.Required("click", click);
  references.Required("gallery", gallery);
  references.Required("star", star);
  references.Required("S3_score", S3_score);
  references.Required("soundWarning", soundWarning);
}

void Title::Start() {
  LoadOrCreateRecord();
  ScreenObjects::SetActive(loadcontinue, CrossScenesInformation::metStrangeGuy);
  if (fade) fade->Object().SetActive(false);
  if (auto* figure = ScreenObjects::Find<engine::Animator>(*this, "StrangeGuy")) figure->Play("HumanoidWalk");
  ShowUnlocks();
  const auto* check = GetComponent<BrightnessCheck>();
  // The opening is held back only when a BrightnessCheck sits on this object, asks for the first
  // start and has not been done yet; in other cases it plays right away.
  openingWaits_ = check && check->atFirstStart && !CrossScenesInformation::settings.brightnessChecked;
  if (!openingWaits_) PlayOpening();
}

void Title::Update() {
  if (!openingWaits_ || !CrossScenesInformation::settings.brightnessChecked) return;
  // Cleared before playing, so later frames do not build a second opening.
  openingWaits_ = false;
  PlayOpening();
}

void Title::LoadOrCreateRecord() {
  if (CrossScenesInformation::Preferences().HasKey(CrossScenesInformation::saveName)) {
    engine::Log::Write(CrossScenesInformation::Load());
  } else {
    CrossScenesInformation::InitGame();
  }
}

void Title::ShowUnlocks() {
  const bool cleared = CrossScenesInformation::cleared;
  ScreenObjects::SetChildActive(*this, buttons, "gallery", cleared);
  ScreenObjects::SetChildActive(*this, buttons, "strangeGuy3", cleared);
  ScreenObjects::SetActive(star, cleared);
  // bestScore is the pattern: its "{}" is replaced by the number, so "Best {}" with a score of 12
  // would read "Best 12".
  if (S3_score) S3_score->text = engine::FillIn(bestScore, std::to_string(CrossScenesInformation::S3_maxScore));
  // The limit itself counts: a score of 10 shows "unlocked", 9 shows "locked".
  const bool unlocked = CrossScenesInformation::S3_maxScore >= kGalleryUnlockScore;
  ScreenObjects::SetChildActive(*this, gallery, "locked", !unlocked);
  ScreenObjects::SetChildActive(*this, gallery, "unlocked", unlocked);
}

void Title::PlayOpening() {
  auto& tweens = GetScene().System<engine::Tweens>();
  engine::SceneObject* notice = soundWarning.Get();
  const engine::Handle<engine::Image> icon =
      notice ? ScreenObjects::FindIn<engine::Image>(*this, *notice, "icon") : nullptr;
  const engine::Handle<engine::Text> text =
      notice ? ScreenObjects::FindIn<engine::Text>(*this, *notice, "text") : nullptr;

  engine::Sequence& opening = tweens.CreateSequence();
  // Both parts are made transparent as the sequence begins, so that the first fades rise from 0
  // whatever alpha the scene was saved with.
  opening.SetTarget(*this).OnStart([this, icon, text] {
    ScreenObjects::SetActive(soundWarning, true);
    if (icon) ImageExt::SetOpacity(*icon, 0);
    if (text) TextExt::SetOpacity(*text, 0);
  });
  if (icon) {
    // With the constants in the header the notice fades in from 0.4 to 0.7 s, stands, fades out
    // from 3.4 to 3.7 s, and the menu follows at 4.1 s.
    opening.Insert(kNoticeIn, ScreenFades::Alpha(tweens, *icon, 1, kNoticeFade));
    opening.Insert(kNoticeOut, ScreenFades::Alpha(tweens, *icon, 0, kNoticeFade));
  }
  if (text) {
    opening.Insert(kNoticeIn, ScreenFades::Alpha(tweens, *text, 1, kNoticeFade));
    opening.Insert(kNoticeOut, ScreenFades::Alpha(tweens, *text, 0, kNoticeFade));
  }
  // Inserted whether or not the icon and text were found, so a missing notice does not keep the
  // menu away.
  opening.InsertCallback(kMenuAt, [this] {
    Play("BGM");
    ScreenObjects::SetActive(soundWarning, false);
    ShowPage(kMainMenu);
  });
}

// Exactly one page is active for 0, 2 or 3; another number, such as 1, hides all three.
void Title::ShowPage(int pageNum) {
  engine::Log::Write("クリックしたよ");
  ScreenObjects::SetActive(buttons, pageNum == kMainMenu);
  ScreenObjects::SetActive(credit, pageNum == kCredits);
  ScreenObjects::SetActive(gallery, pageNum == kGallery);
  if (click) click->Play();
}

void Title::PushStart() {
  // With earlier progress on record the player is asked first; pushWarning takes the answer, and
  // only a yes resets that progress.
  if (CrossScenesInformation::metStrangeGuy) {
    ScreenObjects::SetActive(continueWarining, true);
  } else {
    StartGame();
  }
}

void Title::pushWarning(bool yes) {
  if (!yes) {
    ScreenObjects::SetActive(continueWarining, false);
    return;
  }
  CrossScenesInformation::InitProcess();
  StartGame();
}

void Title::StartGame() {
  ScreenObjects::SetActive(continueWarining, false);
  if (fade) {
    fade->Object().SetActive(true);
    auto& tweens = GetScene().System<engine::Tweens>();
    engine::Runtime* runtime = &GetRuntime();
    // The scene loads only once the cover is fully opaque, 4 seconds after the press, while the
    // piano plays over the fade.
    ScreenFades::Alpha(tweens, *fade, 1, kStartFade).OnComplete([runtime] {
      runtime->Scenes().LoadScene("NightStart");
    });
  }
  Play("piano");
  // Clears what an earlier challenge run may have set; TaskPlacer reads this flag to choose
  // between the night's pool and huda only.
  CrossScenesInformation::isS3Game = false;
}

void Title::StartStrangeGuy3() {
  CrossScenesInformation::isS3Game = true;
  GetRuntime().Scenes().LoadScene("Game");
}

void Title::Play(const char* sourceName) {
  if (auto* source = ScreenObjects::Find<engine::AudioSource>(*this, sourceName)) source->Play();
}

}  // namespace game
