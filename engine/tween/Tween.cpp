/*
 * Binds the setter on the first render; a zero duration goes straight to the end.
 */
#include "engine/tween/Tween.h"

namespace engine {

void Tween::Render(double position) {
  if (!apply_) apply_ = starter_();
  const float fraction = duration_ > 0 ? static_cast<float>(position / duration_) : 1.0f;
  apply_(Evaluate(ease_, fraction));
}

}  // namespace engine
