#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"

namespace engine {

// Lets a key or a gamepad button press the widget it sits on, as a finger would: down when the key
// goes down, up (and a click) when it comes up. The hand, map and option buttons take the pad's
// south, north and start buttons this way.
class KeyShortcut : public Component {
 public:
  KeyShortcut() = default;
  explicit KeyShortcut(KeyCode shortcutKey) : key(shortcutKey) {}
  KeyCode key = KeyCode::None;
};

}  // namespace engine
