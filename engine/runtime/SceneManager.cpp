/*
 * Keeps builders by name and a single pending load, which waits here until the frame's owner takes
 * it.
 */
#include "engine/runtime/SceneManager.h"

#include "engine/core/Log.h"

namespace engine {

// Registering a name again replaces its builder.
void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

std::vector<std::string> SceneManager::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : builders_) names.push_back(name);
  return names;
}

void SceneManager::LoadScene(const std::string& name) {
  if (!Has(name)) {
    Log::Write("Scene '" + name + "' is not registered; the load is ignored.");
    return;
  }
  pending_ = name;
}

const SceneManager::Builder* SceneManager::Find(const std::string& name) const {
  const auto it = builders_.find(name);
  // The pointer refers into the map and stays valid while other names are added.
  return it == builders_.end() ? nullptr : &it->second;
}

std::string SceneManager::TakePendingLoad() {
  std::string name = std::move(pending_);
  // A moved-from string has unspecified content, so it is cleared for HasPendingLoad to read
  // false.
  pending_.clear();
  return name;
}

}  // namespace engine
