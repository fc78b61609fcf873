/*
 * Walks a scene's graphics, finds each one's canvas through its parents, and reports through gtest
 * any screen rectangle that crosses the canvas' safe area; EXPECT rather than ASSERT lets one run
 * list every offender.
 */
#include "tests/support/SafeAreaCheck.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace testsupport {

namespace {

const engine::Canvas* CanvasOf(const engine::SceneObject& object) {
  for (const engine::SceneObject* at = &object; at; at = at->Parent()) {
    if (const auto* canvas = at->GetComponent<engine::Canvas>()) return canvas;
  }
  return nullptr;
}

// Plain text prefixes, not whole path parts: "Canvas/pause" also exempts "Canvas/pauseMenu".
bool Exempt(const std::string& path, const std::vector<std::string>& exempt) {
  for (const std::string& prefix : exempt) {
    if (path.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

}  // namespace

void ExpectInsideSafeArea(const engine::Scene& scene, const std::vector<std::string>& exempt) {
  constexpr float kSlack = 0.5f;  // pixels
  int checked = 0;
  for (const engine::Graphic* graphic : scene.FindComponents<engine::Graphic>(true)) {
    const engine::SceneObject& object = graphic->Object();
    const auto* rect = object.GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = CanvasOf(object);
    if (!rect || !canvas || rect->fillsScreen || Exempt(object.Path(), exempt)) continue;
    // The safe area comes in canvas units and is scaled to pixels to match ScreenRect: at scale 2
    // a left edge of 66 becomes 132, and a graphic starting at 131.5 still passes.
    const engine::UIRect safeUnits = canvas->SafeRect();
    const float scale = canvas->ScaleFactor();
    const engine::UIRect safe{safeUnits.min * scale, safeUnits.max * scale};
    const engine::UIRect area = rect->ScreenRect();
    EXPECT_GE(area.min.x, safe.min.x - kSlack) << object.Path();
    EXPECT_GE(area.min.y, safe.min.y - kSlack) << object.Path();
    EXPECT_LE(area.max.x, safe.max.x + kSlack) << object.Path();
    EXPECT_LE(area.max.y, safe.max.y + kSlack) << object.Path();
    ++checked;
  }
  // Without this, a scene whose graphics were all skipped would pass unnoticed.
  EXPECT_GT(checked, 0) << "the scene shows nothing to check";
}

}  // namespace testsupport
