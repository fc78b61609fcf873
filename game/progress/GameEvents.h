#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/runtime/RuntimeService.h"

namespace engine {
class Component;
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

// What happens in a night (a task shown, a chase begun, a kill), told as it happens to whoever listens: the
// event file of a balance run. A run without a listener pays one look-up per event and builds nothing.
class GameEvents : public engine::RuntimeService {
 public:
  using Fields = nlohmann::ordered_json;

  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void Heard(const engine::Scene& scene, std::string_view name, Fields fields) = 0;
  };

  // One listener at a time; nullptr stops listening.
  void Listen(Listener* listener) { listener_ = listener; }
  Listener* Current() const { return listener_; }

  // Tells the runtime's listener, if there is one; makeFields runs only then.
  template <class MakeFields>
  static void Emit(const engine::Component& from, std::string_view name, MakeFields&& makeFields) {
    if (Listener* listener = ListenerOf(from)) listener->Heard(SceneOf(from), name, makeFields());
  }
  static void Emit(const engine::Component& from, std::string_view name) {
    Emit(from, name, [] { return Fields::object(); });
  }

  static Fields Position(const engine::SceneObject& object);
  // A task object's kind, from the name its placement gave it ("trash", "rocker (1)").
  static std::string TaskKind(const engine::SceneObject& task);

 private:
  static Listener* ListenerOf(const engine::Component& from);
  static const engine::Scene& SceneOf(const engine::Component& from);

  Listener* listener_ = nullptr;
};

}  // namespace game
