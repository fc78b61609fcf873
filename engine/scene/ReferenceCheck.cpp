/*
 * Finds required references left unset and turns them into records or content faults. Unset for a
 * component has DeclareReferences fill a temporary list and keeps the entries that are required
 * but not set; the scene-wide form gathers these from every component, and ReportUnset reports
 * those of one.
 */
#include "engine/scene/ReferenceCheck.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/ContentFault.h"
#include "engine/scene/Component.h"
#include "engine/scene/ReferenceList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

std::string UnsetReference::What() const { return field + " is unset"; }

std::string UnsetReference::Message() const { return object + " " + component + ": " + What(); }

// typeid on a reference to a polymorphic object gives its most derived class, so a Component&
// yields the actual class's name.
std::string ReferenceCheck::ComponentName(const Component& component) { return TypeName(typeid(component)); }

std::string ReferenceCheck::TypeName(const std::type_info& type) {
  const char* mangled = type.name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so std::free must release it; if it fails,
  // the mangled name is used instead.
  const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                              &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Cuts after the last "::", so "engine::Light" becomes "Light"; a name without one is returned
  // whole.
  const std::size_t scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

std::vector<UnsetReference> ReferenceCheck::Unset(const Component& component) {
  ReferenceList references;
  component.DeclareReferences(references);
  std::vector<UnsetReference> unset;
  for (const ReferenceList::Entry& entry : references.Entries()) {
    if (!entry.required || entry.set) continue;
    const SceneObject& object = component.Object();
    unset.push_back(
        {object.GetScene().Name() + "/" + object.Path(), ComponentName(component), std::string(entry.field)});
  }
  return unset;
}

std::vector<UnsetReference> ReferenceCheck::Unset(const Scene& scene) {
  std::vector<UnsetReference> unset;
  for (const auto& object : scene.Objects()) {
    for (const auto& component : object->Components()) {
      for (UnsetReference& reference : Unset(*component)) unset.push_back(std::move(reference));
    }
  }
  return unset;
}

bool ReferenceCheck::ReportUnset(const Component& component) {
  const std::vector<UnsetReference> unset = Unset(component);
  for (const UnsetReference& reference : unset) {
    ContentFault::Report(reference.object + " " + reference.component, reference.What());
  }
  return unset.empty();
}

}  // namespace engine
