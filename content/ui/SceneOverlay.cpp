/*
 * Finds a named overlay in the scene, builds it on first showing and afterwards just switches it
 * on and off.
 */
#include "content/ui/SceneOverlay.h"

namespace content::ui {

engine::SceneObject* ShowOverlay(engine::Scene& scene, const char* name, bool shown,
                                 const std::function<void(engine::Scene&)>& build) {
  engine::SceneObject* overlay = scene.Find(name);
  if (!shown) {
    if (overlay) overlay->SetActive(false);
    return nullptr;
  }
  if (!overlay) {
    build(scene);
    // build returns nothing, so it must create an object of exactly this name.
    overlay = scene.Find(name);
  }
  overlay->SetActive(true);
  return overlay;
}

}  // namespace content::ui
