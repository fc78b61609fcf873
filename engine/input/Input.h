#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"
#include "engine/runtime/RuntimeService.h"

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

// How the player controls the game: the on-screen touch widgets, or mouse and keyboard.
enum class ControlScheme { Touch, Pc };

// What the game reads of the devices each frame: touches, mouse, keys, axes, the cursor and the screen size.
class Input : public RuntimeService {
 public:
  int Priority() const override { return -100; }
  void BeginFrame(Runtime& runtime) override;

  // Sources are chained: device sources first, then any that add to or replace what they gave
  // (a script, a replay, the bot), each in the order added.
  void AddDeviceSource(InputSource* source);
  void AddSource(InputSource* source);
  void RemoveSource(InputSource* source);
  // Observers see each frame's final state (the recorder).
  void SetObserver(std::function<void(const InputState&)> observer) { observer_ = std::move(observer); }

  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& Touches() const { return touches_; }

  Vec2 MousePosition() const { return state_.mousePosition; }
  bool MousePresent() const { return state_.mousePresent; }
  bool GetMouseButton(int button) const { return state_.mouseButtons.contains(button); }
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  bool GetKey(KeyCode key) const { return state_.keys.contains(key); }
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  // "Horizontal", "Vertical" (keys and the left stick), "Mouse X", "Mouse Y" (mouse and the right stick).
  float GetAxis(std::string_view name) const;
  // "Jump" (Space), pressed this frame.
  bool GetButtonDown(std::string_view name) const;

  CursorLockMode LockState() const { return lockState_; }
  void SetLockState(CursorLockMode mode) { lockState_ = mode; }
  bool CursorVisible() const { return cursorVisible_; }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }

  // Chosen by the app before the first scene loads; scene builders and the UI read it.
  engine::ControlScheme ControlScheme() const { return controlScheme_; }
  void SetControlScheme(engine::ControlScheme scheme) { controlScheme_ = scheme; }

  int ScreenWidth() const { return state_.screenWidth; }
  int ScreenHeight() const { return state_.screenHeight; }
  // The screen is taller than wide: a phone held upright.
  bool Portrait() const { return state_.screenHeight > state_.screenWidth; }
  // Where the screen is cut or covered; the platform fills it (zero where it knows of none).
  ScreenInsets SafeInsets() const { return state_.safeInsets; }
  bool QuitRequested() const { return state_.quitRequested; }
  bool Focused() const { return state_.focused; }
  bool GamepadPresent() const { return state_.gamepadPresent; }
  // Asks the pads to rumble (strength 0 to 1) for a while; the device source takes the request.
  void Rumble(float strength, float seconds) { rumble_ = {strength, seconds}; }
  struct RumbleRequest {
    float strength = 0;
    float seconds = 0;
  };
  // The last request since the previous call, if any.
  RumbleRequest TakeRumble() { return std::exchange(rumble_, {}); }
  const InputState& State() const { return state_; }

  // Mouse-look degrees per pixel of mouse motion, and per second of full right-stick deflection.
  static constexpr float kMouseAxisPerPixel = 0.1f;
  static constexpr float kStickLookPerSecond = 12.0f;

 private:
  void DeriveTouches();

  std::vector<InputSource*> sources_;
  std::vector<InputSource*> deviceSources_;
  std::function<void(const InputState&)> observer_;
  InputState state_;
  InputState previous_;
  std::vector<Touch> touches_;
  CursorLockMode lockState_ = CursorLockMode::None;
  bool cursorVisible_ = true;
  RumbleRequest rumble_;
  engine::ControlScheme controlScheme_ = engine::ControlScheme::Touch;
};

}  // namespace engine
