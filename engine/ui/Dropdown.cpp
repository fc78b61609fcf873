/*
 * Keeps a chosen index into options and builds the pop-up list from scene objects each time it
 * opens. Show hangs a screen-filling blocker and the list under the canvas root; their buttons
 * call back into Hide and Choose, and Hide destroys both. The list handle doubles as the open
 * state. The caption is copied from the chosen option in LateUpdate, so a silent value change
 * reaches it too.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
SceneObject& CanvasRoot(SceneObject& object) {
  // Stops at the nearest object with a Canvas, or at the topmost ancestor if there is none.
  SceneObject* at = &object;
  while (at->Parent() && !at->GetComponent<Canvas>()) at = at->Parent();
  return *at;
}
}  // namespace

void Dropdown::SetValue(int value) {
  if (options.empty()) return;
  value = std::clamp(value, 0, static_cast<int>(options.size()) - 1);
  // Picking the current option again notifies nobody. Otherwise the value is stored before the
  // call, so listeners already read the new one from Value().
  if (value == value_) return;
  value_ = value;
  onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
  // The index is clamped against the options present now, so fill them first: with none, any value
  // becomes 0.
  value_ = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::LateUpdate() {
  Selectable::LateUpdate();
  // The options may have shrunk since the value was set; the caption then keeps its last text.
  if (Text* caption = captionText.Get(); caption && value_ < static_cast<int>(options.size())) {
    caption->text = options[static_cast<std::size_t>(value_)];
  }
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list hangs under the canvas root, not under this object, so it would stay open without
  // this.
  Hide();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (!interactable || !IsActiveAndEnabled()) return;
  if (IsExpanded()) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::Choose(int index) {
  // Listeners of onValueChanged run while the list is still open.
  SetValue(index);
  Hide();
}

void Dropdown::Show() {
  if (IsExpanded() || options.empty()) return;
  Scene& scene = GetScene();
  SceneObject& root = CanvasRoot(Object());
  const auto* ownRect = GetComponent<RectTransform>();
  const UIRect area = ownRect ? ownRect->CanvasRect() : UIRect{};

  // A transparent sheet over everything closes the list when tapped outside it.
  SceneObject& blocker = scene.CreateObject("Blocker", &root);
  blocker.AddComponent<RectTransform>().FillScreen();
  blocker.AddComponent<Image>().color = Color::Clear();
  blocker.AddComponent<Button>().onClick.AddListener([this] { Hide(); });
  blocker_ = &blocker;

  SceneObject& list = scene.CreateObject("Dropdown List", &root);
  auto& listRect = list.AddComponent<RectTransform>();
  const float height = itemHeight * static_cast<float>(options.size());
  // Placed in the screen's own units, where the dropdown's rectangle is given.
  listRect.fillsScreen = true;
  // The list's top left corner meets the control's bottom left. With three options of height 56
  // and that corner at y 400, it spans y 232 to 400.
  listRect.Anchor({0, 0}, {0, 0}).Pivot({0, 1}).Size({area.Size().x, height}).At({area.min.x, area.min.y});
  list.AddComponent<Image>().color = {0.08f, 0.07f, 0.07f, 0.96f};
  list_ = &list;
  for (std::size_t i = 0; i < options.size(); ++i) {
    SceneObject& item = scene.CreateObject("Item " + std::to_string(i) + ": " + options[i], &list);
    item.AddComponent<RectTransform>()
        .Anchor({0, 1}, {1, 1})
        .Pivot({0.5f, 1})
        .Size({0, itemHeight})
        .At({0, -itemHeight * static_cast<float>(i)});
    const bool chosen = static_cast<int>(i) == value_;
    item.AddComponent<Image>().color = chosen ? Color{0.35f, 0.08f, 0.08f, 1} : Color{0.15f, 0.13f, 0.13f, 1};
    // Captured by value, so each listener keeps its own index after the loop moves on.
    const int index = static_cast<int>(i);
    item.AddComponent<Button>().onClick.AddListener([this, index] { Choose(index); });
    SceneObject& label = scene.CreateObject("Text", &item);
    label.AddComponent<RectTransform>().Stretch();
    auto& text = label.AddComponent<Text>(options[i], itemHeight * 0.5f, TextAlignment::Center);
    if (Text* caption = captionText.Get()) text.font = caption->font;
  }
}

void Dropdown::Hide() {
  if (SceneObject* list = list_.Get()) list->GetScene().Destroy(*list);
  if (SceneObject* blocker = blocker_.Get()) blocker->GetScene().Destroy(*blocker);
  // Hidden at once: a destroyed list must not take taps for the rest of the frame.
  if (SceneObject* list = list_.Get()) list->SetActive(false);
  if (SceneObject* blocker = blocker_.Get()) blocker->SetActive(false);
  // IsExpanded turns false at once, so Show can open a new list straight away.
  list_.Reset();
  blocker_.Reset();
}

}  // namespace engine
