/*
 * Builds the tweens that the screens wait on or place in their sequences. Each one reads its start
 * value through a getter and writes through a setter, and the caller gets the tween back to add a
 * completion step or insert it elsewhere.
 */
#include "game/screens/ScreenFades.h"

#include "engine/scene/Handle.h"
#include "game/hud/ImageExt.h"
#include "game/hud/TextExt.h"

namespace game {

namespace {

// Visual is the graphic's type and Helper the class whose SetOpacity writes its alpha, so images
// and texts share one body.
template <class Visual, class Helper>
engine::Tween& FadeGraphic(engine::Tweens& tweens, Visual& visual, float end, float duration) {
  // The lambdas outlive this call, so they hold a handle and test it on each use instead of
  // keeping the reference.
  engine::Handle<Visual> target(visual);
  return tweens
      .To([target] { return target ? target->color.a : 0.0f; },
          [target](float alpha) {
            if (target) Helper::SetOpacity(*target, alpha);
          },
          end, duration)
      .SetTarget(visual);
}

}  // namespace

engine::Tween& ScreenFades::Alpha(engine::Tweens& tweens, engine::Image& image, float end, float duration) {
  return FadeGraphic<engine::Image, ImageExt>(tweens, image, end, duration);
}

engine::Tween& ScreenFades::Alpha(engine::Tweens& tweens, engine::Text& text, float end, float duration) {
  return FadeGraphic<engine::Text, TextExt>(tweens, text, end, duration);
}

engine::Tween& ScreenFades::Volume(engine::Tweens& tweens, engine::AudioSource& source, float end, float duration) {
  engine::Handle<engine::AudioSource> target(source);
  return tweens
      .To([target] { return target ? target->volume : 0.0f; },
          [target](float volume) {
            if (target) target->volume = volume;
          },
          end, duration)
      .SetTarget(source);
}

}  // namespace game
