/*
 * Plays the menus by looking at the scene's name and at which panels are showing, tapping at most
 * one button per call. Act hands each scene to its handler, and all taps go through TapOnce, whose
 * shared memory of the last button and time keeps a slow fade from being answered with a second
 * tap. A true result keeps the night from being played; false comes only from the game scene with
 * neither the clear screen nor the game-over panel up. Flags set in the ending and on a loss in
 * the challenge are read back at the title, where they end the run.
 */
#include "autoplay/BotScreens.h"

#include "autoplay/BotFingers.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/GameUI.h"
#include "game/night/LevelManager.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/screens/BreakDialog.h"
#include "game/screens/BrightnessCheck.h"
#include "game/screens/Title.h"

namespace autoplay {

namespace {

bool Shown(const engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }

}  // namespace

std::string BotScreens::Label(const engine::SceneObject& button) {
  if (const auto* text = button.GetComponentInChildren<engine::Text>(); text && !text->text.empty()) return text->text;
  return button.Name();
}

// Names are matched exactly, and a scene not listed here gives true with nothing tapped, so the
// night is not played in it.
bool BotScreens::Act(const engine::Scene& scene, BotFingers& fingers, double now) {
  const std::string& name = scene.Name();
  if (name == "Title") return ActOnTitle(scene, fingers, now);
  if (name == "NightStart") return ActOnBriefing(scene, fingers, now);
  if (name == "Ending") {
    endingSeen_ = true;
    return true;
  }
  if (name == "Game") return ActInGame(scene, fingers, now);
  return true;
}

// What lies over the menu is dealt with first, because the menu object may still be active beneath
// it. Each check returns, so one call answers one panel.
bool BotScreens::ActOnTitle(const engine::Scene& scene, BotFingers& fingers, double now) {
  const auto* title = scene.FindComponent<game::Title>();
  if (!title || finished_) return true;
  const engine::SceneObject* menu = title->buttons.Get();
  // A story start is fading out: wait for the briefing.
  if (title->fade && title->fade->Object().ActiveInHierarchy()) return true;
  // The first start's brightness check: the bot takes it as it is.
  if (const auto* check = scene.FindComponent<game::BrightnessCheck>(); check && Shown(check->page.Get())) {
    TapOnce(scene, fingers, check->page->Find("done"), now, kLeadOnRepeat);
    return true;
  }
  if (Shown(title->continueWarining.Get())) {
    // Only a new game asks; the bot asked for one.
    TapOnce(scene, fingers, title->continueWarining->Find("yes"), now, kLeadOnRepeat);
    return true;
  }
  if (!Shown(menu)) return true;
  // Tested before the challenge and the start buttons: either flag ends the run here, and nothing
  // more is tapped. Setting finished_ makes later calls return early, so the summary is logged
  // once.
  if (endingSeen_ || challengePlayed_) {
    finished_ = true;
    std::string offered;
    for (const engine::SceneObject* child : menu->Children()) {
      if (!child->ActiveInHierarchy() || !child->GetComponent<engine::Button>()) continue;
      offered += (offered.empty() ? "" : ", ") + Label(*child);
    }
    engine::Log::Write(std::string("bot: back at the title after the ") + (endingSeen_ ? "ending" : "challenge") +
                       "; the menu offers " + offered + "; done");
    return true;
  }
  // The story is finished: what is left to play is the challenge.
  if (const engine::SceneObject* challenge = menu->Find("strangeGuy3"); Shown(challenge)) {
    TapOnce(scene, fingers, challenge, now, kLeadOnRepeat);
    return true;
  }
  const engine::SceneObject* resume = title->loadcontinue.Get();
  // The saved game is preferred; newGame is the fallback when the continue button is missing or
  // hidden.
  TapOnce(scene, fingers, Shown(resume) ? resume : menu->Find("newGame"), now, kLeadOnRepeat);
  return true;
}

bool BotScreens::ActOnBriefing(const engine::Scene& scene, BotFingers& fingers, double now) {
  const auto* dialog = scene.FindComponent<game::BreakDialog>();
  if (!dialog) return true;
  // Read once the screen has been set up, for the log: which day it is.
  if (!briefingRead_ && dialog->nightIndexUGUI && !dialog->nightIndexUGUI->text.empty()) {
    // Stays set until SceneChanged, giving one log line per briefing although this runs again and
    // again.
    briefingRead_ = true;
    engine::Log::Write("bot: the briefing of " + dialog->nightIndexUGUI->text);
  }
  const engine::SceneObject* start = dialog->startButton ? &dialog->startButton->Object() : nullptr;
  if (Shown(start)) {
    // The start button wins over the page arrow, so pages are turned only while it is not showing.
    // The arrow is the same object on each page, hence its much shorter repeat time.
    TapOnce(scene, fingers, start, now, kLeadOnRepeat);
  } else if (Shown(dialog->dialogRightUGUI.Get())) {
    TapOnce(scene, fingers, dialog->dialogRightUGUI.Get(), now, kPageRepeat);
  }
  return true;
}

bool BotScreens::ActInGame(const engine::Scene& scene, BotFingers& fingers, double now) {
  const auto* director = scene.FindComponent<game::LevelManager>();
  // Without the level manager the state of the night cannot be read, so play is held back.
  if (!director) return true;
  const engine::SceneObject* proceed = director->tapToContinue ? &director->tapToContinue->Object() : nullptr;
  if (Shown(proceed)) {
    TapOnce(scene, fingers, proceed, now, kLeadOnRepeat);
    return true;
  }
  const auto* ui = scene.FindComponent<game::GameUI>();
  const engine::SceneObject* gameOver = ui ? ui->gameOver.Get() : nullptr;
  if (Shown(gameOver)) {
    if (game::CrossScenesInformation::isS3Game) {
      // Caught: the challenge is over, and its score is kept on the way out.
      if (!challengePlayed_) {
        engine::Log::Write("bot: caught in the challenge with " + std::to_string(director->taskNumber) + " done");
      }
      // Set before the tap, so the title already finds it when the quit button leads there. The
      // check above keeps the log line to one.
      challengePlayed_ = true;
      TapOnce(scene, fingers, gameOver->Find("quit"), now, kLeadOnRepeat);
    } else {
      TapOnce(scene, fingers, gameOver->Find("retry"), now, kLeadOnRepeat);
    }
    return true;
  }
  return false;
}

// The wait applies only to the same button; a different one may be tapped at once. With a repeat
// of 6, a button tapped at 10 s is left alone until 16 s. A null button is ignored, so callers
// pass on what they looked up unchecked.
void BotScreens::TapOnce(const engine::Scene& scene, BotFingers& fingers, const engine::SceneObject* button, double now,
                         double repeatAfter) {
  if (!button || fingers.Tapping()) return;
  if (lastTap_.Get() == button && now - lastTapTime_ < repeatAfter) return;
  // A tap that was not accepted is not recorded, so it is tried again on the next call without
  // waiting.
  if (!fingers.Tap(scene, *button)) return;
  lastTap_ = button;
  lastTapTime_ = now;
  engine::Log::Write("bot: tap " + Label(*button));
}

}  // namespace autoplay
