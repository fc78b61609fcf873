#pragma once

#include <functional>
#include <vector>

namespace engine {

// A list of listeners that a control calls, like an editor-wired event.
template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  bool Empty() const { return listeners_.empty(); }
  void Invoke(Args... args) const {
    // A listener may add listeners or load a scene; call a copy.
    const auto listeners = listeners_;
    for (const auto& listener : listeners) listener(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
