#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSource.h"

namespace platform {

// The devices a player has, as the engine's input state: fingers by id in screen pixels (origin
// bottom left), the mouse, keys, a gamepad's sticks and buttons, and the screen size. Under touch
// controls the mouse is one more finger, so every on-screen control works with it; under PC
// controls it stays a mouse. The window's loop hands it every SDL event.
class SdlInputSource : public engine::InputSource {
 public:
  static constexpr int kMouseFingerId = 1000;
  static constexpr float kStickDeadZone = 0.15f;

  explicit SdlInputSource(engine::ControlScheme scheme);
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  void HandleEvent(const SDL_Event& event);
  // The drawable size in pixels and the window size in points (SDL's mouse works in points).
  void SetScreenSize(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight);
  // Lets go of everything held (the window lost focus and won't hear the releases).
  void ReleaseAll();
  // In the foreground with the focus, or not (then everything held is let go).
  void SetFocused(bool focused);
  // The safe area's insets in window points, as the page reads them; kept in pixels.
  void SetSafeInsets(const engine::ScreenInsets& points);
  // Every connected pad rumbles with both motors, strength 0 to 1; in a browser the phone vibrates too.
  void Rumble(float strength, float seconds);
  void Poll(engine::InputState& next) override;

  static engine::KeyCode ToKeyCode(SDL_Scancode key);

 private:
  engine::Vec2 FromWindowPoint(int x, int y) const;
  engine::Vec2 FromTouch(float x, float y) const;
  int FingerFor(SDL_FingerID finger);
  void SetStick(SDL_GameControllerAxis axis, Sint16 value);

  // A press that begins and ends between two polls is still seen for one frame.
  template <class T>
  struct Held {
    std::set<T> down;
    std::set<T> releaseAfterPoll;
    std::set<T> sincePoll;
    void Press(const T& value) {
      down.insert(value);
      sincePoll.insert(value);
      releaseAfterPoll.erase(value);
    }
    void Release(const T& value) {
      if (sincePoll.contains(value)) {
        releaseAfterPoll.insert(value);
      } else {
        down.erase(value);
      }
    }
    void AfterPoll() {
      for (const T& value : releaseAfterPoll) down.erase(value);
      releaseAfterPoll.clear();
      sincePoll.clear();
    }
  };

  struct ControllerCloser {
    void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
  };

  engine::ControlScheme scheme_;
  int pixelWidth_ = 1280, pixelHeight_ = 720, windowWidth_ = 1280, windowHeight_ = 720;
  engine::ScreenInsets insetPoints_;
  engine::Vec2 mousePosition_{0};
  engine::Vec2 mouseDelta_{0};
  Held<int> mouseButtons_;
  Held<engine::KeyCode> keys_;
  // SDL's finger ids mapped to small ids, lowest free first, like a phone's.
  std::map<SDL_FingerID, int> fingerIds_;
  std::map<int, engine::Vec2> fingers_;
  Held<int> fingersDown_;
  engine::Vec2 rawLeftStick_{0}, rawRightStick_{0};
  std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, ControllerCloser>> controllers_;
  bool focused_ = true;
  bool quit_ = false;
};

}  // namespace platform
