#pragma once

#include <functional>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace content::ui {

// The notices that stand over whatever scene is active: a root object of their own under that name,
// built in a scene the first time it is shown there. Shows or hides it; the object when shown.
engine::SceneObject* ShowOverlay(engine::Scene& scene, const char* name, bool shown,
                                 const std::function<void(engine::Scene&)>& build);

}  // namespace content::ui
