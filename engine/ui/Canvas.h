#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// The root of a screen-space overlay. It scales its contents from the reference resolution to the
// screen, matching width and height halfway (the usual setting for a landscape phone game), or
// expanding: the whole reference rectangle fits the screen and the canvas grows along the other side.
class Canvas : public Component {
 public:
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

  Vec2 referenceResolution{1280, 720};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  // Makes sure the scene routes pointers to this canvas.
  void Awake() override;

  // Screen pixels per canvas unit for the current screen.
  float ScaleFactor() const;
  // The canvas' size in canvas units.
  Vec2 Size() const;
  Vec2 ScreenSize() const;
};

}  // namespace engine
