#include "content/ui/Widgets.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace content::ui {

namespace {

engine::SceneObject& MakeRect(engine::SceneObject& parent, const std::string& name, const Place& place) {
  engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent);
  object.AddComponent<engine::RectTransform>()
      .Anchor(place.anchor, place.anchor)
      .Pivot(place.anchor)
      .Size(place.size)
      .At(place.at);
  return object;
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
  // Phones are landscape and at least as wide as 16:9: keeping the full 720 units of height gives a
  // wider phone more room at the sides, where halfway matching would shrink the height of every page
  // (to 652 units at 2:1) and push the tallest panels off the top and bottom.
  canvas.matchWidthOrHeight = 1;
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
  image.preserveAspect = static_cast<bool>(image.sprite);
  return image;
}

engine::Image& MakeCover(engine::SceneObject& parent, const std::string& name, engine::Color color) {
  auto& image = MakeStretched(parent, name).AddComponent<engine::Image>();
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
                           const Place& place, float fontSize) {
  Place sized = place;
  sized.size.y = std::max(sized.size.y, kTouchHeight);
  engine::Image& face = MakePanel(parent, name, sized, Palette::kButton);
  auto& button = face.Object().AddComponent<engine::Button>();
  button.targetGraphic = &face;
  MakeStretched(face.Object(), "Text")
      .AddComponent<engine::Text>(label, fontSize, engine::TextAlignment::Center)
      .color = Palette::kInk;
  return button;
}

engine::Slider& MakeSlider(engine::SceneObject& parent, const std::string& name, const Place& place) {
  // The clear rectangle is the hit area: a thin track alone would be hard to catch with a thumb.
  engine::Image& area = MakePanel(parent, name, place, engine::Color::Clear());
  engine::SceneObject& root = area.Object();
  MakePanel(root, "Background", {{0, 10}, {0, 0}, {0.5f, 0.5f}}, Palette::kTrack)
      .Object()
      .GetComponent<engine::RectTransform>()
      ->Anchor({0, 0.5f}, {1, 0.5f});
  engine::Image& fill = MakePanel(root, "Fill", {{0, 10}, {0, 0}, {0, 0.5f}}, Palette::kBlood);
  engine::Image& handle = MakePanel(root, "Handle", {{44, 44}, {0, 0}, {0.5f, 0.5f}}, Palette::kInk);
  auto& slider = root.AddComponent<engine::Slider>();
  slider.targetGraphic = &handle;
  slider.fillRect = &fill.Object();
  slider.handleRect = &handle.Object();
  return slider;
}

engine::Toggle& MakeToggle(engine::SceneObject& parent, const std::string& name, const std::string& label,
                           const Place& place) {
  engine::Image& row = MakePanel(parent, name, place, engine::Color::Clear());
  engine::SceneObject& root = row.Object();
  engine::Image& box = MakePanel(root, "Box", {{56, 56}, {8, 0}, {0, 0.5f}}, Palette::kTrack);
  engine::Image& mark = MakePanel(box.Object(), "Checkmark", {{36, 36}, {0, 0}, {0.5f, 0.5f}}, Palette::kBlood);
  MakeLabel(root, "Label", label, {{place.size.x - 84, place.size.y}, {80, 0}, {0, 0.5f}},
            {.size = 30, .alignment = engine::TextAlignment::Left});
  auto& toggle = root.AddComponent<engine::Toggle>();
  toggle.targetGraphic = &box;
  toggle.checkmark = &mark.Object();
  return toggle;
}

engine::Dropdown& MakeDropdown(engine::SceneObject& parent, const std::string& name, std::vector<std::string> options,
                               const Place& place) {
  Place sized = place;
  sized.size.y = std::max(sized.size.y, kTouchHeight * 0.75f);
  engine::Image& face = MakePanel(parent, name, sized, Palette::kButton);
  engine::SceneObject& root = face.Object();
  engine::Text& caption = MakeLabel(root, "Label", options.empty() ? std::string() : options.front(),
                                    {{sized.size.x - 80, sized.size.y}, {20, 0}, {0, 0.5f}},
                                    {.size = 30, .alignment = engine::TextAlignment::Left});
  MakeLabel(root, "Arrow", "▼", {{60, sized.size.y}, {-10, 0}, {1, 0.5f}}, {.size = 24});
  auto& dropdown = root.AddComponent<engine::Dropdown>();
  dropdown.options = std::move(options);
  dropdown.captionText = &caption;
  dropdown.targetGraphic = &face;
  dropdown.itemHeight = 64;
  return dropdown;
}

}  // namespace content::ui
