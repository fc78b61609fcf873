#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace game {

// Short captions for the sounds that carry meaning, while the option is on: every playing audio source
// with a caption shows it at the side of the screen it is heard from (left, right, ahead, behind, or
// all around for a sound that has no place), fading as it gets further away, and for a moment after
// a short sound ends; a sound stopped, or switched off with its object, takes its caption at once. A caption
// only says what is heard, never who makes it.
class Captions : public engine::Component {
 public:
  enum Side { kLeft, kRight, kAhead, kBehind, kAround, kSideCount };

  // Editor references: one text per side, in the order of Side.
  std::array<engine::Handle<engine::Text>, kSideCount> slots;
  // While any of these shows (the kill's blood, the game-over panel), no caption does.
  std::vector<engine::Handle<engine::SceneObject>> hiddenUnder;
  // Each side's line, in the order of Side, "{}" standing for the caption: an arrow shows where it comes from.
  std::array<std::string, kSideCount> lines;

  static constexpr float kLingerSeconds = 1.2f;
  static constexpr float kFaintest = 0.05f;  // fainter than this is not shown

  // The side a point lies on, seen from a listener; ahead and behind take the quarters in front and back.
  static Side SideOf(const engine::SceneObject& listener, engine::Vec3 point);
  // How strongly a source is heard at a distance: 1 within its near distance, 0 at its far one.
  static float Strength(const engine::AudioSource& source, float distance);
  // The slot's text for one caption on a side.
  std::string Line(Side side, const std::string& caption) const;

  void LateUpdate() override;

 private:
  struct Heard {
    engine::Handle<engine::AudioSource> source;
    std::string caption;
    Side side = kAround;
    float strength = 0;
    float heardAt = 0;
  };
  void Listen();
  void Show();
  bool Hidden() const;

  std::vector<Heard> heard_;
};

}  // namespace game
