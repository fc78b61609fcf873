/*
 * Gathers SDL events between frames and hands them to the engine as one InputState. HandleEvent
 * sorts each event into keys, mouse buttons, fingers, sticks, open controllers, focus and quit,
 * turning positions into engine pixels counted from the bottom left. Poll then copies what has
 * been gathered into the next state and clears what must not carry over, such as the mouse
 * movement and the quit request. SetScreenSize has to be kept current, because both steps scale by
 * its sizes. Losing the focus drops everything held.
 */
#include "platform/SdlInputSource.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/input/InputState.h"

namespace platform {

using engine::KeyCode;
using engine::Vec2;

namespace {

// Rescales what lies beyond the dead zone so that the stick starts from 0 at its edge instead of
// jumping. With a dead zone of 0.2, a magnitude of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5. The
// direction is kept, and a corner reading longer than 1 is cut to length 1.
Vec2 DeadZone(Vec2 stick) {
  const float magnitude = glm::length(stick);
  if (magnitude < SdlInputSource::kStickDeadZone) return Vec2(0);
  const float scaled =
      std::min(1.0f, (magnitude - SdlInputSource::kStickDeadZone) / (1 - SdlInputSource::kStickDeadZone));
  return stick / magnitude * scaled;
}

// Pad buttons become key codes so that they share keys_ with the keyboard. None means the button
// has no use here, and HandleEvent drops it.
KeyCode FromButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return KeyCode::JoystickSouth;
    case SDL_CONTROLLER_BUTTON_B:
      return KeyCode::JoystickEast;
    case SDL_CONTROLLER_BUTTON_X:
      return KeyCode::JoystickWest;
    case SDL_CONTROLLER_BUTTON_Y:
      return KeyCode::JoystickNorth;
    case SDL_CONTROLLER_BUTTON_START:
      return KeyCode::JoystickStart;
    case SDL_CONTROLLER_BUTTON_BACK:
      return KeyCode::JoystickBack;
    // The pad walks like the arrow keys.
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return KeyCode::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return KeyCode::DownArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return KeyCode::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return KeyCode::RightArrow;
    default:
      return KeyCode::None;
  }
}

}  // namespace

// The scheme changes only how Poll reports the mouse; events are gathered alike under either one.
SdlInputSource::SdlInputSource(engine::ControlScheme scheme) : scheme_(scheme) {}

SdlInputSource::~SdlInputSource() = default;

KeyCode SdlInputSource::ToKeyCode(SDL_Scancode key) {
  // By the key's place on the keyboard, not the letter printed on it: W, A, S and D sit where they
  // sit on a US keyboard on AZERTY and Dvorak keyboards too.
  if (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_Z) {
    // Counts on KeyCode listing its letters in the same unbroken order as SDL: SDL_SCANCODE_D is 3
    // past A, so it becomes KeyCode::A + 3. The digits and function keys below need the same.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + static_cast<int>(key - SDL_SCANCODE_A));
  }
  if (key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + static_cast<int>(key - SDL_SCANCODE_1));
  }
  if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(key - SDL_SCANCODE_F1));
  }
  switch (key) {
    // SDL places 0 after 9, so it falls outside the run from 1 to 9 above.
    case SDL_SCANCODE_0:
      return KeyCode::Alpha0;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::LeftControl;
    default:
      return KeyCode::None;
  }
}

// Each size is raised to at least 1, since the conversions divide by the window size. Pixels and
// window points differ on high-density screens, so both are kept.
void SdlInputSource::SetScreenSize(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight) {
  pixelWidth_ = std::max(1, pixelWidth);
  pixelHeight_ = std::max(1, pixelHeight);
  windowWidth_ = std::max(1, windowWidth);
  windowHeight_ = std::max(1, windowHeight);
}

// Scales window points to pixels, then flips the rows. With 1600x1200 pixels in an 800x600 window,
// the point (100, 50) becomes (200, 1200 - 100) = (200, 1100).
Vec2 SdlInputSource::FromWindowPoint(int x, int y) const {
  const float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
  const float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
  // SDL counts rows from the top; the engine from the bottom.
  return {static_cast<float>(x) * sx, static_cast<float>(pixelHeight_) - static_cast<float>(y) * sy};
}

// SDL gives touches as fractions of the window, so only the pixel size is needed: (0.25, 0.25) on
// 1600x1200 becomes (400, 900).
Vec2 SdlInputSource::FromTouch(float x, float y) const {
  return {x * static_cast<float>(pixelWidth_), (1.0f - y) * static_cast<float>(pixelHeight_)};
}

// Gives an SDL finger the smallest free id and keeps it until the finger lifts. An id also counts
// as taken while fingersDown_ still lists it, even though the lift has already removed it from
// fingerIds_; otherwise a new touch before the next poll could be mixed up with the one that just
// ended.
int SdlInputSource::FingerFor(SDL_FingerID finger) {
  if (const auto it = fingerIds_.find(finger); it != fingerIds_.end()) return it->second;
  int id = 0;
  auto taken = [this](int candidate) {
    return std::any_of(fingerIds_.begin(), fingerIds_.end(),
                       [&](const auto& entry) { return entry.second == candidate; }) ||
           fingersDown_.down.contains(candidate);
  };
  while (taken(id)) ++id;
  fingerIds_[finger] = id;
  return id;
}

void SdlInputSource::SetStick(SDL_GameControllerAxis axis, Sint16 value) {
  // The axis runs from -32768 to 32767, so the lowest value would land just past -1 without the
  // clamp.
  const float v = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      rawLeftStick_.x = v;
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:
      // SDL's stick values grow downwards; the engine's grow upwards.
      rawLeftStick_.y = -v;
      break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      rawRightStick_.x = v;
      break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      rawRightStick_.y = -v;
      break;
    default:
      break;
  }
}

void SdlInputSource::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    // Out of sight: the window lost the focus, or the phone sent the app to the background (the home
    // button, a call). Whatever was held cannot be released where nobody hears it.
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        SetFocused(false);
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        SetFocused(true);
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      SetFocused(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetFocused(true);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Repeats are not new presses, and after ReleaseAll they must not press a held key again.
      if (event.key.repeat) break;
      const KeyCode key = ToKeyCode(event.key.keysym.scancode);
      if (key == KeyCode::None) break;
      if (event.type == SDL_KEYDOWN) {
        keys_.Press(key);
      } else {
        keys_.Release(key);
      }
      break;
    }
    case SDL_MOUSEMOTION:
      // Touches also arrive as a pretend mouse; they are counted as fingers already.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      mousePosition_ = FromWindowPoint(event.motion.x, event.motion.y);
      // Added up, as several motions can arrive between two polls; Poll resets the sum.
      mouseDelta_ += Vec2(static_cast<float>(event.motion.xrel) * pixelWidth_ / windowWidth_,
                          -static_cast<float>(event.motion.yrel) * pixelHeight_ / windowHeight_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      // SDL numbers the middle button before the right one; here left is 0, right 1 and middle 2.
      // Other buttons give -1 and are ignored.
      const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                         : event.button.button == SDL_BUTTON_RIGHT  ? 1
                         : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                    : -1;
      if (button < 0) break;
      mousePosition_ = FromWindowPoint(event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        mouseButtons_.Press(button);
      } else {
        mouseButtons_.Release(button);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // A touchpad's fingers move the mouse; only touches on the screen itself are fingers.
      const SDL_TouchDeviceType type =
          SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetTouchDeviceType(event.tfinger.touchId) : SDL_TOUCH_DEVICE_INVALID;
      // Without the video subsystem the type is invalid, which passes this test, so such touches
      // count as fingers.
      if (type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) break;
      const int id = FingerFor(event.tfinger.fingerId);
      // Stored before the release below, so a lift also updates the position. A motion whose press
      // was dropped by ReleaseAll gets an id and a position too, but Poll lists only ids in
      // fingersDown_.
      fingers_[id] = FromTouch(event.tfinger.x, event.tfinger.y);
      if (event.type == SDL_FINGERDOWN) fingersDown_.Press(id);
      if (event.type == SDL_FINGERUP) {
        fingersDown_.Release(id);
        fingerIds_.erase(event.tfinger.fingerId);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
        // The added event carries a device index, while the removed event carries an instance id,
        // so the map is keyed by the latter.
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        controllers_[id].reset(controller);
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      controllers_.erase(event.cdevice.which);
      // With no pad left, no event would bring the sticks back to the centre.
      if (controllers_.empty()) rawLeftStick_ = rawRightStick_ = Vec2(0);
      break;
    case SDL_CONTROLLERAXISMOTION:
      SetStick(static_cast<SDL_GameControllerAxis>(event.caxis.axis), event.caxis.value);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const KeyCode key = FromButton(event.cbutton.button);
      if (key == KeyCode::None) break;
      if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        keys_.Press(key);
      } else {
        keys_.Release(key);
      }
      break;
    }
    default:
      break;
  }
}

void SdlInputSource::Rumble(float strength, float seconds) {
  // Clamped before the cast, so the level fits 16 bits: 0.5 gives 32767. Both motors run at the
  // same level.
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
  const auto milliseconds = static_cast<Uint32>(std::max(0.0f, seconds) * 1000);
  // A pad without motors says so and is left alone.
  for (auto& [id, controller] : controllers_) SDL_GameControllerRumble(controller.get(), level, level, milliseconds);
#ifdef __EMSCRIPTEN__
  // A phone has one motor and no strength; a browser without one ignores this.
  emscripten_vibrate(static_cast<int>(milliseconds));
#endif
}

void SdlInputSource::SetFocused(bool focused) {
  focused_ = focused;
  if (!focused) ReleaseAll();
}

void SdlInputSource::SetSafeInsets(const engine::ScreenInsets& points) { insetPoints_ = points; }

// Forgetting the finger ids too means that a finger still on the screen is treated as a new one at
// its next event. The mouse position and the raw sticks stay as they are.
void SdlInputSource::ReleaseAll() {
  keys_ = {};
  mouseButtons_ = {};
  fingersDown_ = {};
  fingers_.clear();
  fingerIds_.clear();
}

// Call once per frame, after that frame's events: it empties the gathered mouse movement and quit
// request, so a second call would report neither.
void SdlInputSource::Poll(engine::InputState& next) {
  next.screenWidth = pixelWidth_;
  next.screenHeight = pixelHeight_;
  next.mousePosition = mousePosition_;
  next.mouseDelta = mouseDelta_;
  mouseDelta_ = Vec2(0);
  next.keys = keys_.down;
  next.fingers.clear();
  for (const int id : fingersDown_.down) next.fingers.push_back({id, fingers_[id]});
  if (scheme_ == engine::ControlScheme::Touch) {
    // The mouse is one more finger: buttons and widgets work alike under it, and the UI does not
    // see it twice.
    next.mousePresent = false;
    next.mouseButtons.clear();
    // Only the left button acts as a finger, under an id of its own.
    if (mouseButtons_.down.contains(0)) next.fingers.push_back({kMouseFingerId, mousePosition_});
  } else {
    next.mousePresent = true;
    next.mouseButtons = mouseButtons_.down;
  }
  next.leftStick = DeadZone(rawLeftStick_);
  next.rightStick = DeadZone(rawRightStick_);
  next.quitRequested = quit_;
  next.focused = focused_;
  // Window points to pixels at the poll, so a turned or resized screen scales them anew.
  const auto scale = [](int value, int pixels, int points) { return points > 0 ? value * pixels / points : value; };
  // Multiplies before dividing, as these are integers: 10 points with 1000 pixels across 800
  // points give 12, where dividing first would give 10.
  next.safeInsets = {
      scale(insetPoints_.left, pixelWidth_, windowWidth_), scale(insetPoints_.right, pixelWidth_, windowWidth_),
      scale(insetPoints_.top, pixelHeight_, windowHeight_), scale(insetPoints_.bottom, pixelHeight_, windowHeight_)};
  next.gamepadPresent = !controllers_.empty();
  quit_ = false;
  // Comes after the down sets have been copied into next, so that this poll reports them as they
  // stood before.
  keys_.AfterPoll();
  mouseButtons_.AfterPoll();
  fingersDown_.AfterPoll();
  // Drops the positions of fingers no longer down. It must follow AfterPoll, which settles what
  // the down set holds for the next frame.
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    it = fingersDown_.down.contains(it->first) ? std::next(it) : fingers_.erase(it);
  }
}

}  // namespace platform
