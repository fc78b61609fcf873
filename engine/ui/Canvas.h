#pragma once

#include "engine/core/Math.h"
#include "engine/input/InputState.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The root of a screen-space overlay. It scales its contents from the reference resolution to the
// screen, matching width and height halfway (the usual setting for a landscape phone game), or
// expanding: the whole reference rectangle fits the screen and the canvas grows along the other side.
// It lays its contents out in the screen's safe area, clear of the display's cut-outs and the system's
// gesture bar, and scales them to fit there; only rectangles that fill the screen reach past it.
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
  // The whole screen's size in canvas units.
  Vec2 Size() const;
  Vec2 ScreenSize() const;
  // The part of the screen clear of its insets, in canvas units (origin bottom left of the screen).
  UIRect SafeRect() const;

 private:
  // The screen's insets in pixels, each side kept to less than a quarter of the screen's width or
  // height, so that a wrong report cannot squeeze the UI to nothing.
  ScreenInsets Insets() const;
};

}  // namespace engine
