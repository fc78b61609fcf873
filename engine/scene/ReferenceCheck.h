#pragma once

#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class Scene;

// A required reference that the scene's builder left unset.
struct UnsetReference {
  std::string object;     // the scene's name and the object's path: "Game/LevelManager"
  std::string component;  // the component's class without its namespace: "LevelManager"
  std::string field;

  // "hand is unset"; the fault's place is object and component.
  std::string What() const;
  // "Game/LevelManager LevelManager: hand is unset"
  std::string Message() const;
};

class ReferenceCheck {
 public:
  static std::vector<UnsetReference> Unset(const Component& component);
  // Every component of the scene, on active objects or not.
  static std::vector<UnsetReference> Unset(const Scene& scene);
  // Reports each unset required reference as a content fault; true when there was none.
  static bool ReportUnset(const Component& component);
  static std::string ComponentName(const Component& component);
  // A class's name without its namespace.
  static std::string TypeName(const std::type_info& type);
};

}  // namespace engine
