/*
 * Watches the store's count of failed saves and, when it changes, sets the time until which the
 * notice shows. That deadline lives in the service and not in the scene, so each scene's copy of
 * the notice follows the same one.
 */
#include "content/ui/SaveFailureNotice.h"

#include <algorithm>

#include "content/ui/Labels.h"
#include "content/ui/Palette.h"
#include "content/ui/SceneOverlay.h"
#include "content/ui/Widgets.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content::ui {

SaveFailureNotice::SaveFailureNotice(const engine::PreferenceStore& store) : store_(store) {}

void SaveFailureNotice::Build(engine::Scene& scene) {
  engine::SceneObject& canvas = MakeCanvas(scene, kObjectName, kSortingOrder);
  engine::Image& panel = MakePanel(canvas, "Panel", {{720, 64}, {0, -18}, {0.5f, 1}}, Palette::kPanel);
  // A panel would otherwise catch touches meant for the game below.
  panel.raycastTarget = false;
  MakeLabel(panel.Object(), "Text", Labels::Get("notice.saveFailed"), {{700, 64}, {0, 0}}, {.size = 30});
}

void SaveFailureNotice::EndFrame(engine::Runtime& runtime) {
  const float now = engine::Time::time();
  // Checked before the scene is looked up, so a failure without an active scene still counts.
  // Another failure while the line shows restarts its four seconds.
  if (store_.FailedSaves() != seenFailures_) {
    seenFailures_ = store_.FailedSaves();
    shownUntil_ = now + kShownSeconds;
  }
  engine::Scene* scene = runtime.ActiveScene();
  if (!scene) return;
  engine::SceneObject* notice = ShowOverlay(*scene, kObjectName, now < shownUntil_, Build);
  if (!notice) return;
  // Fades out over its last half second.
  const float alpha = std::clamp((shownUntil_ - now) / kFadeSeconds, 0.0f, 1.0f);
  if (auto* panel = notice->Find("Panel")) {
    // Scaled from the palette's alpha, not from the current one, which would shrink further every
    // frame. With 0.25 s left alpha is 0.5 and the panel's 0.47.
    if (auto* image = panel->GetComponent<engine::Image>()) image->color.a = Palette::kPanel.a * alpha;
    if (auto* text = panel->Find("Text")) text->GetComponent<engine::Text>()->color.a = alpha;
  }
}

}  // namespace content::ui
