/*
 * Assembles the widgets from a few shared pieces: an object with a rectangle, an image on it, and
 * a control component that is given pointers to its parts. MakePanel underlies all the controls,
 * and FingerSized enlarges their outer rectangle first. Within a widget, children are made from
 * back to front. Nothing here attaches behaviour; callers add listeners to the returned component.
 */
#include "content/ui/Widgets.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace content::ui {

namespace {

// One point serves as anchor and pivot, so `at` is the distance between matching points. Anchor
// {0.5, 1} with at {0, -18} puts the top edge 18 units below the parent's top, whatever the
// height.
engine::SceneObject& MakeRect(engine::SceneObject& parent, const std::string& name, const Place& place) {
  engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent);
  object.AddComponent<engine::RectTransform>()
      .Anchor(place.anchor, place.anchor)
      .Pivot(place.anchor)
      .Size(place.size)
      .At(place.at);
  return object;
}

// A control's rectangle, no shorter than a fingertip on either side.
Place FingerSized(Place place) {
  // Works on each side separately: {380, 80} becomes {380, 96}, while the width stays. The growth
  // is around the anchor, so a centred control gains 8 units above and 8 below; leave room for
  // that when placing neighbours.
  place.size = glm::max(place.size, engine::Vec2(kTouchHeight));
  return place;
}

engine::SceneObject& MakeStretched(engine::SceneObject& parent, const std::string& name) {
  engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent);
  object.AddComponent<engine::RectTransform>().Stretch();
  return object;
}

}  // namespace

engine::SceneObject& MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
  engine::SceneObject& root = scene.CreateObject(name);
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = sortingOrder;
  // Every page is laid out on 1280x720 and must fit whole on any shape: a wider phone gets more room
  // at the sides, a 4:3 tablet more above and below, where halfway matching would push the widest
  // panels off the sides of a tablet and the tallest off the top and bottom of a wide phone.
  canvas.screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;
  // Gives the root a rectangle that its children's anchors can refer to.
  root.AddComponent<engine::RectTransform>().Stretch();
  return root;
}

engine::SceneObject& MakePage(engine::SceneObject& parent, const std::string& name) {
  return MakeStretched(parent, name);
}

engine::Image& MakePanel(engine::SceneObject& parent, const std::string& name, const Place& place, engine::Color color,
                         engine::SpriteRef sprite) {
  auto& image = MakeRect(parent, name, place).AddComponent<engine::Image>();
  image.color = color;
  image.sprite = std::move(sprite);
  // Asks image.sprite because the parameter has just been moved from. Without a sprite there is no
  // picture to keep in proportion, and the colour fills the whole rectangle.
  image.preserveAspect = static_cast<bool>(image.sprite);
  return image;
}

engine::Image& MakeCover(engine::SceneObject& parent, const std::string& name, engine::Color color) {
  engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent);
  // FillScreen in place of the Stretch used for pages: this is what carries the cover past the
  // safe area.
  object.AddComponent<engine::RectTransform>().FillScreen();
  auto& image = object.AddComponent<engine::Image>();
  image.color = color;
  return image;
}

engine::Text& MakeLabel(engine::SceneObject& parent, const std::string& name, const std::string& text,
                        const Place& place, const TextStyle& style) {
  auto& label = MakeRect(parent, name, place).AddComponent<engine::Text>(text, style.size, style.alignment);
  label.font = style.font;
  label.color = style.color;
  return label;
}

engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name, const std::string& label,
                           const Place& place, float fontSize, ButtonKind kind) {
  const bool destructive = kind == ButtonKind::Destructive;
  engine::Image& face =
      MakePanel(parent, name, FingerSized(place), destructive ? Palette::kDangerButton : Palette::kButton);
  auto& button = face.Object().AddComponent<engine::Button>();
  // The face is the graphic the button acts on; the label is a separate child.
  button.targetGraphic = &face;
  // Stretched over the face, so the text stays centred even when FingerSized has enlarged the
  // button.
  MakeStretched(face.Object(), "Text")
      .AddComponent<engine::Text>(label, fontSize, engine::TextAlignment::Center)
      .color = Palette::kInk;
  return button;
}

engine::Slider& MakeSlider(engine::SceneObject& parent, const std::string& name, const Place& place) {
  // The clear rectangle is the hit area: a thin track alone would be hard to catch with a thumb.
  engine::Image& area = MakePanel(parent, name, FingerSized(place), engine::Color::Clear());
  engine::SceneObject& root = area.Object();
  // The width of 0 goes with the anchors set below: they lie on the parent's left and right edges,
  // so the track is as wide as the slider and only its height of 10 is fixed.
  MakePanel(root, "Background", {{0, 10}, {0, 0}, {0.5f, 0.5f}}, Palette::kTrack)
      .Object()
      .GetComponent<engine::RectTransform>()
      ->Anchor({0, 0.5f}, {1, 0.5f});
  // Hangs from the left edge with no width of its own; the slider gets it as fillRect.
  engine::Image& fill = MakePanel(root, "Fill", {{0, 10}, {0, 0}, {0, 0.5f}}, Palette::kBlood);
  engine::Image& handle = MakePanel(root, "Handle", {{kHandleSize, kHandleSize}, {0, 0}, {0.5f, 0.5f}}, Palette::kInk);
  // Sits on the clear area and not on the track or knob, so the whole rectangle belongs to the
  // slider.
  auto& slider = root.AddComponent<engine::Slider>();
  slider.targetGraphic = &handle;
  slider.fillRect = &fill.Object();
  slider.handleRect = &handle.Object();
  return slider;
}

engine::Toggle& MakeToggle(engine::SceneObject& parent, const std::string& name, const std::string& label,
                           const Place& place) {
  const Place sized = FingerSized(place);
  engine::Image& row = MakePanel(parent, name, sized, engine::Color::Clear());
  engine::SceneObject& root = row.Object();
  engine::Image& box = MakePanel(root, "Box", {{kBoxSize, kBoxSize}, {8, 0}, {0, 0.5f}}, Palette::kTrack);
  // 40 units wide in a box of 64, which leaves a rim of 12 all round.
  engine::Image& mark =
      MakePanel(box.Object(), "Checkmark", {{kBoxSize - 24, kBoxSize - 24}, {0, 0}, {0.5f, 0.5f}}, Palette::kBlood);
  // The box ends at 72 and the caption starts at 92. In a row 420 wide the caption gets 320 and
  // ends at 412, 8 short of the edge.
  MakeLabel(root, "Label", label, {{sized.size.x - kBoxSize - 36, sized.size.y}, {kBoxSize + 28, 0}, {0, 0.5f}},
            {.size = 30, .alignment = engine::TextAlignment::Left});
  auto& toggle = root.AddComponent<engine::Toggle>();
  toggle.targetGraphic = &box;
  toggle.checkmark = &mark.Object();
  return toggle;
}

engine::Dropdown& MakeDropdown(engine::SceneObject& parent, const std::string& name, std::vector<std::string> options,
                               const Place& place) {
  // The enlarged size is kept because the caption and arrow below take their height from it.
  const Place sized = FingerSized(place);
  engine::Image& face = MakePanel(parent, name, sized, Palette::kButton);
  engine::SceneObject& root = face.Object();
  // Shows the first option until another is chosen, or nothing for an empty list. It must be read
  // before options is moved into the dropdown further down.
  engine::Text& caption = MakeLabel(root, "Label", options.empty() ? std::string() : options.front(),
                                    {{sized.size.x - 80, sized.size.y}, {20, 0}, {0, 0.5f}},
                                    {.size = 30, .alignment = engine::TextAlignment::Left});
  MakeLabel(root, "Arrow", "▼", {{60, sized.size.y}, {-10, 0}, {1, 0.5f}}, {.size = 24});
  auto& dropdown = root.AddComponent<engine::Dropdown>();
  dropdown.options = std::move(options);
  dropdown.captionText = &caption;
  dropdown.targetGraphic = &face;
  // List items are separate touch targets, so they need the finger height too.
  dropdown.itemHeight = kTouchHeight;
  return dropdown;
}

}  // namespace content::ui
