#pragma once

#include <string>
#include <vector>

#include "content/ui/Palette.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// Building blocks for scene builders: canvases, pages, panels, labels and controls laid out on the
// 1280x720 reference screen of a landscape phone. Every Make* creates a named child of `parent` with
// its RectTransform and returns the main component; its object is component.Object().
namespace content::ui {

// Where a widget sits in its parent. `anchor` is both the point of the parent it hangs from and the
// point of the widget placed there: {0, 1} with at {40, -40} puts its top left corner 40 units in from
// the parent's top left corner; the default centres it, moved by `at`.
struct Place {
  engine::Vec2 size{100, 100};
  engine::Vec2 at{0, 0};
  engine::Vec2 anchor{0.5f, 0.5f};
};

struct TextStyle {
  float size = 34;
  engine::FontFace font = engine::FontFace::Gothic;
  engine::TextAlignment alignment = engine::TextAlignment::Center;
  engine::Color color = Palette::kInk;
};

// Finger-sized: no control (a button, a slider, a toggle's row, a dropdown and its list items) is
// shorter than this on either side, about 9 mm on a 6-inch phone.
constexpr float kTouchHeight = 96;
constexpr float kHandleSize = 60;  // a slider's knob, drawn; the whole slider takes the finger
constexpr float kBoxSize = 64;     // a toggle's box, drawn; the whole row takes the finger

// A root object with a screen-space canvas, scaled to the screen's height, and a full-screen rectangle.
engine::SceneObject& MakeCanvas(engine::Scene& scene, const std::string& name = "Canvas", int sortingOrder = 0);
// An empty full-screen child to switch on and off as a whole: a UI page.
engine::SceneObject& MakePage(engine::SceneObject& parent, const std::string& name);
// A plain rectangle (a sprite when given).
engine::Image& MakePanel(engine::SceneObject& parent, const std::string& name, const Place& place, engine::Color color,
                         engine::SpriteRef sprite = nullptr);
// A full-screen rectangle: a fade cover, a dim backdrop, a background. It fills the whole screen, the
// display's cut-outs included, where everything else keeps to the safe area. It takes touches, so while
// it is shown nothing under it can be pressed.
engine::Image& MakeCover(engine::SceneObject& parent, const std::string& name, engine::Color color);
engine::Text& MakeLabel(engine::SceneObject& parent, const std::string& name, const std::string& text,
                        const Place& place, const TextStyle& style = {});
enum class ButtonKind { Plain, Destructive };

// A button with its label in the child "Text". A destructive one (it erases progress) has a dark red
// face, set apart from the safe choice beside it.
engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name, const std::string& label,
                           const Place& place, float fontSize = 36, ButtonKind kind = ButtonKind::Plain);
// A horizontal 0-to-1 slider: a track, the fill ("Fill") and a round handle ("Handle"); the whole
// rectangle takes the finger.
engine::Slider& MakeSlider(engine::SceneObject& parent, const std::string& name, const Place& place);
// A check box ("Box", with its mark in "Box/Checkmark") and its caption ("Label"); the whole row is pressable.
engine::Toggle& MakeToggle(engine::SceneObject& parent, const std::string& name, const std::string& label,
                           const Place& place);
// A choice of texts showing the chosen one in "Label".
engine::Dropdown& MakeDropdown(engine::SceneObject& parent, const std::string& name, std::vector<std::string> options,
                               const Place& place);

}  // namespace content::ui
