#pragma once

#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class SceneObject;

// A choice among texts: a click opens a list of the options below the control, a click on an
// option picks it and closes the list, a click anywhere else closes it.
class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  UIEvent<int> onValueChanged;
  Handle<Text> captionText;
  float itemHeight = 56;

  int Value() const { return value_; }
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  bool IsExpanded() const { return static_cast<bool>(list_); }
  void Show();
  void Hide();
  // Picks an option as a tap on its list item does.
  void Choose(int index);

  void LateUpdate() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEvent& event) override;

 private:
  int value_ = 0;
  Handle<SceneObject> list_;
  Handle<SceneObject> blocker_;
};

}  // namespace engine
