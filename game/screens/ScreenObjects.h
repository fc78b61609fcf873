#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Lookups and switches of scene content that the screens reach by name or by editor reference. A name that
// finds nothing is a content fault of the asking component: in a release build it is logged and the step is
// skipped, so a thin scene still runs.
class ScreenObjects {
 public:
  static void SetActive(const engine::Handle<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
  }

  // The direct child `name` of parent, activated or deactivated.
  static void SetChildActive(const engine::Component& asker, const engine::Handle<engine::SceneObject>& parent,
                             std::string_view name, bool active) {
    if (!parent) return;
    if (engine::SceneObject* child = parent->Find(name)) {
      child->SetActive(active);
    } else {
      Missing(asker, parent->Path() + "/" + std::string(name));
    }
  }

  // The component T on the object at a scene path.
  template <class T>
  static T* Find(const engine::Component& asker, std::string_view path) {
    engine::SceneObject* object = asker.GetScene().Find(path);
    T* found = object ? object->GetComponent<T>() : nullptr;
    if (!found) Missing(asker, std::string(path));
    return found;
  }

  // The component T on the object at a path below parent.
  template <class T>
  static T* FindIn(const engine::Component& asker, const engine::SceneObject& parent, std::string_view path) {
    engine::SceneObject* object = parent.Find(path);
    T* found = object ? object->GetComponent<T>() : nullptr;
    if (!found) Missing(asker, parent.Path() + "/" + std::string(path));
    return found;
  }

 private:
  static void Missing(const engine::Component& asker, const std::string& path) {
    asker.ReportContentFault("no " + path);
  }
};

}  // namespace game
