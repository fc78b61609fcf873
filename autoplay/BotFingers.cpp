/*
 * Turns the bot's wishes for a frame into touch points in the input state. Tap, Hold, Stick and
 * Look only change the fingers kept here; nothing reaches the game until Apply takes out what it
 * wrote last time and writes the present set. A held finger, stick or look finger keeps its id
 * from one Apply to the next, so it reads as one continuing touch, while a tap is written once.
 * New touches are hit-tested before they go down.
 */
#include "autoplay/BotFingers.h"

#include <algorithm>

#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchField.h"
#include "engine/ui/UISystem.h"

namespace autoplay {

namespace {

std::optional<engine::UIRect> ScreenRectOf(const engine::SceneObject& object) {
  const auto* rect = object.GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  return rect->ScreenRect();
}

}  // namespace

bool BotFingers::Reaches(const engine::Scene& scene, const engine::SceneObject& widget, engine::Vec2 point) {
  const engine::Graphic* hit = engine::UISystem::HitTest(scene, point);
  if (!hit) return false;
  const engine::SceneObject& top = hit->Object();
  // Children count because the topmost graphic is often a label or icon inside the widget.
  return &top == &widget || top.IsChildOf(widget);
}

bool BotFingers::CanTap(const engine::Scene& scene, const engine::SceneObject& widget) {
  if (!widget.ActiveInHierarchy()) return false;
  const auto rect = ScreenRectOf(widget);
  return rect && Reaches(scene, widget, rect->Center());
}

bool BotFingers::Tap(const engine::Scene& scene, const engine::SceneObject& widget) {
  if (!CanTap(scene, widget)) return false;
  // CanTap has just proved that the widget has a rect, so the optional can be read directly.
  taps_.push_back(NewFinger(ScreenRectOf(widget)->Center()));
  return true;
}

bool BotFingers::Hold(const engine::Scene& scene, const engine::SceneObject& widget) {
  // Once down, the finger is neither moved nor tested again, even when another widget is passed
  // in; Release has to come first.
  if (hold_) return true;
  if (!CanTap(scene, widget)) return false;
  hold_ = NewFinger(ScreenRectOf(widget)->Center());
  return true;
}

void BotFingers::Release() { hold_.reset(); }

void BotFingers::Stick(const engine::Scene& scene, const engine::Joystick& stick, engine::Vec2 direction) {
  const engine::SceneObject* pad = stick.background.Get();
  const auto padRect = pad ? ScreenRectOf(*pad) : std::nullopt;
  if (glm::length(direction) < 1e-3f || !padRect || !stick.IsActiveAndEnabled()) {
    stick_.reset();
    return;
  }
  // Longer pushes are cut to length 1, shorter ones kept, so a half push stays a half push.
  if (glm::length(direction) > 1) direction = glm::normalize(direction);
  if (!stick_) {
    if (!Reaches(scene, stick.Object(), padRect->Center())) return;
    stick_ = StickFinger{NewFinger(padRect->Center()), padRect->Center()};
    return;
  }
  // Measured from the centre, not from the last position, so pushes do not add up. On a pad 200
  // wide, a direction of (1, 0) puts the finger 100 to the right.
  stick_->finger.position = stick_->centre + direction * (padRect->Size() * 0.5f);
}

std::optional<engine::Vec2> BotFingers::LookHome(const engine::Scene& scene, const engine::TouchField& field) {
  const auto rect = ScreenRectOf(field.Object());
  if (!rect) return std::nullopt;
  // Somewhere right of the middle, clear of the buttons that lie over the field.
  static constexpr engine::Vec2 kTries[] = {{0.62f, 0.5f}, {0.5f, 0.5f}, {0.62f, 0.62f}, {0.4f, 0.6f},
                                            {0.7f, 0.4f},  {0.3f, 0.5f}, {0.55f, 0.75f}};
  for (const engine::Vec2 fraction : kTries) {
    // Fractions of the field's rect: with min (100, 0) and size (1000, 500), the first try is
    // (720, 250).
    const engine::Vec2 point = rect->min + rect->Size() * fraction;
    if (Reaches(scene, field.Object(), point)) return point;
  }
  return std::nullopt;
}

bool BotFingers::Look(const engine::Scene& scene, const engine::TouchField& field, engine::Vec2 pixels) {
  if (!field.Object().ActiveInHierarchy()) {
    look_.reset();
    return false;
  }
  if (!look_) {
    if (const auto home = LookHome(scene, field)) look_ = LookFinger{NewFinger(*home), *home};
    return false;
  }
  const engine::Vec2 to = look_->finger.position + pixels;
  // The drag that would cross the limit is dropped whole. From 250 pixels out, 20 more the same
  // way make 270, over 260: the finger lifts now, and a later call puts a new one down at home.
  if (glm::length(to - look_->home) > kLookWander) {
    look_.reset();
    return false;
  }
  look_->finger.position = to;
  return true;
}

void BotFingers::LiftLook() { look_.reset(); }

void BotFingers::LiftControls() {
  hold_.reset();
  stick_.reset();
  look_.reset();
}

void BotFingers::LiftAll() {
  LiftControls();
  taps_.clear();
}

void BotFingers::Apply(engine::InputState& next) {
  // Last frame's fingers are found by id and taken out first; otherwise a held finger would be
  // there twice and a tap would never lift.
  std::erase_if(next.fingers, [this](const engine::InputState::Finger& finger) {
    return std::find(written_.begin(), written_.end(), finger.id) != written_.end();
  });
  written_.clear();
  auto put = [&](const Finger& finger) {
    next.fingers.push_back({finger.id, finger.position});
    written_.push_back(finger.id);
  };
  for (const Finger& tap : taps_) put(tap);
  // Cleared here, but the ids stay in written_, so the next Apply lifts these taps.
  taps_.clear();
  if (hold_) put(*hold_);
  if (stick_) put(stick_->finger);
  if (look_) put(look_->finger);
}

}  // namespace autoplay
