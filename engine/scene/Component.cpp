#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Scene& Component::GetScene() const { return object_->GetScene(); }

Runtime& Component::GetRuntime() const { return object_->GetScene().GetRuntime(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled) {
    object_->GetScene().OnComponentEnabled(*this);
  } else {
    object_->GetScene().OnComponentDisabled(*this);
  }
}

bool Component::IsActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->ActiveInHierarchy(); }

}  // namespace engine
