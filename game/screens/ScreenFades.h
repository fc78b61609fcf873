#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The screens' timed changes: the alpha of a cover or a text, the volume of a music source. Each tween is
// linked to what it changes, so it dies quietly with it, and starts from the value found when it begins.
class ScreenFades {
 public:
  static engine::Tween& Alpha(engine::Tweens& tweens, engine::Image& image, float end, float duration);
  static engine::Tween& Alpha(engine::Tweens& tweens, engine::Text& text, float end, float duration);
  static engine::Tween& Volume(engine::Tweens& tweens, engine::AudioSource& source, float end, float duration);
};

}  // namespace game
