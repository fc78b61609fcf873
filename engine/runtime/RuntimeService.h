#pragma once

namespace engine {

class Runtime;

// A process-wide service with hooks into the frame: input, audio device, renderer, preferences.
// Lower priority runs first within a hook.
class RuntimeService {
 public:
  virtual ~RuntimeService() = default;
  virtual int Priority() const { return 0; }
  // Step 1 of the frame: poll devices or injected input.
  virtual void BeginFrame(Runtime& /*runtime*/) {}
  // After LateUpdate: draw, mix.
  virtual void Render(Runtime& /*runtime*/) {}
  // After deferred destroys and any scene load.
  virtual void EndFrame(Runtime& /*runtime*/) {}
};

}  // namespace engine
