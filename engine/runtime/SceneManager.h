#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

// Scenes by name, each made by a builder; a load takes effect at the end of the frame.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  void Register(const std::string& name, Builder builder);
  bool Has(const std::string& name) const { return builders_.contains(name); }
  std::vector<std::string> Names() const;
  // Asks for a load at the end of this frame; the last request of a frame wins.
  void LoadScene(const std::string& name);
  bool HasPendingLoad() const { return !pending_.empty(); }
  const std::string& PendingLoad() const { return pending_; }

  // Runtime only.
  const Builder* Find(const std::string& name) const;
  std::string TakePendingLoad();

 private:
  std::map<std::string, Builder> builders_;
  std::string pending_;
};

}  // namespace engine
