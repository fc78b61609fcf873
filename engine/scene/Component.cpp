/*
 * Finds the scene and runtime through object_, which starts null, so these lookups need a
 * component already attached to an object. Changes of the enabled flag are passed to the scene,
 * and faults are labelled with FaultPlace.
 */
#include "engine/scene/Component.h"

#include "engine/core/ContentFault.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Scene& Component::GetScene() const { return object_->GetScene(); }

Runtime& Component::GetRuntime() const { return object_->GetScene().GetRuntime(); }

void Component::SetEnabled(bool enabled) {
  // Setting the same value again must not notify the scene twice.
  if (enabled_ == enabled) return;
  // Stored first, so the scene sees the new state when told.
  enabled_ = enabled;
  if (enabled) {
    object_->GetScene().OnComponentEnabled(*this);
  } else {
    object_->GetScene().OnComponentDisabled(*this);
  }
}

bool Component::IsActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->ActiveInHierarchy(); }

std::string Component::FaultPlace() const {
  return object_->GetScene().Name() + "/" + object_->Path() + " " + ReferenceCheck::ComponentName(*this);
}

void Component::ReportContentFault(std::string_view what) const { ContentFault::Report(FaultPlace(), what); }

void Component::ReportMissingSibling(const std::type_info& type) const {
  ReportContentFault("needs a " + ReferenceCheck::TypeName(type) + " beside it");
}

}  // namespace engine
