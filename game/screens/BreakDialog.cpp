/*
 * Runs the pages shown before a night and the timed way out of them. Start uncovers the screen,
 * puts up page 0 through ShowPage and then adjusts the controls to the night in
 * CrossScenesInformation. ShowPage moves pageNum by an offset and derives from it what is visible,
 * and OnClickStart plays one sequence that ends by loading the next scene.
 */
#include "game/screens/BreakDialog.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ReferenceList.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/progress/CrossScenesInformation.h"
#include "game/screens/ScreenFades.h"
#include "game/screens/ScreenObjects.h"

namespace game {

// The texts, startButton, lightAnim and fade are dereferenced later without a test, so they must
// be set in the scene.
void BreakDialog::DeclareReferences(engine::ReferenceList& references) const {
  references.Required("dialogUGUI", dialogUGUI);
  references.Required("nightIndexUGUI", nightIndexUGUI);
  references.Required("startButtonTextUGUI", startButtonTextUGUI);
  references.Required("startButton", startButton);
  references.Required("dialogRightUGUI", dialogRightUGUI);
  references.Required("dialogLeftUGUI", dialogLeftUGUI);
  references.Required("tutorials", tutorials);
  references.Required("lightAnim", lightAnim);
  references.Required("fade", fade);
}

void BreakDialog::Start() {
  auto& tweens = GetScene().System<engine::Tweens>();
  fade->Object().SetActive(true);
  // The callback runs 2 s later and tests its own copy of the handle, so it does not need this
  // component.
  const engine::Handle<engine::Image> cover = fade;
  ScreenFades::Alpha(tweens, *fade, 0, kOpeningFade).OnComplete([cover] {
    if (cover) cover->Object().SetActive(false);
  });

  pageNum = 0;
  ShowPage(0);

  const std::int32_t night = CrossScenesInformation::nightIndex;
  nightIndexUGUI->text = engine::FillIn(dayHeading, std::to_string(night + 1));
  // Piece 0 belongs to night 0, so with five pieces nights 0 to 4 have a text; beyond that the
  // text object keeps what it had and the log names the night.
  const std::vector<std::string> pieces = engine::Split(nightIntro, "＠");
  if (night >= 0 && static_cast<std::size_t>(night) < pieces.size()) {
    dialogUGUI->text = pieces[static_cast<std::size_t>(night)];
  } else {
    engine::Log::Write("BreakDialog: no story text for night " + std::to_string(night));
  }

  // Must come after ShowPage(0), which shows the right control and hides the start button on page
  // 0. Only night 0 keeps that state and pages through to the start button; later nights get the
  // button at once and no way to the instructions.
  ScreenObjects::SetActive(dialogRightUGUI, night == 0);
  startButton->Object().SetActive(night != 0);
}

// Takes a step, not a page number: from page 1 an offset of 1 gives page 2, which shows
// tutorials[1]. The offset is not bounded here; pageNum stays within 0 to 3 because the left
// control is hidden on page 0 and the right one on page 3.
void BreakDialog::ShowPage(std::int32_t offset) {
  pageNum += offset;
  dialogUGUI->Object().SetActive(pageNum == 0);
  for (std::size_t i = 0; i < tutorials.size(); ++i) {
    ScreenObjects::SetActive(tutorials[i], pageNum == static_cast<std::int32_t>(i) + 1);
  }
  ScreenObjects::SetActive(dialogLeftUGUI, pageNum != 0);
  ScreenObjects::SetActive(dialogRightUGUI, pageNum != kLastPage);
  startButton->Object().SetActive(pageNum == kLastPage);
  Play("pageMekuri");
}

void BreakDialog::OnClickStart() {
  // The flag is not cleared again here, so a second click cannot start another sequence and
  // another scene load.
  if (isSceneChanging) return;
  isSceneChanging = true;
  engine::Log::Write("おしたよ");
  Play("Sounds/start");

  auto& tweens = GetScene().System<engine::Tweens>();
  engine::Sequence& leave = tweens.CreateSequence();
  leave.SetTarget(*this);
  leave.Insert(0, ScreenFades::Alpha(tweens, *startButtonTextUGUI, 0, kLabelFade));
  leave.InsertCallback(kLabelFade, [this] {
    lightAnim->Play("StartNightmare");
    fade->Object().SetActive(true);
  });
  // Times count from the click: the label fades until 1 s, the cover darkens from 2 s to 4 s, and
  // the scene loads at 4 s, when the screen is fully covered.
  leave.Insert(kLabelFade + kDarkPause, ScreenFades::Alpha(tweens, *fade, 1, kClosingFade));
  engine::Runtime* runtime = &GetRuntime();
  leave.InsertCallback(kLabelFade + kDarkPause + kClosingFade, [runtime] { runtime->Scenes().LoadScene("Game"); });
}

void BreakDialog::Play(const char* path) {
  if (auto* source = ScreenObjects::Find<engine::AudioSource>(*this, path)) source->Play();
}

}  // namespace game
