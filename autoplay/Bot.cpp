/*
 * Each poll lets the screens act first and the night only when they decline, then writes the
 * fingers into the input state.
 */
#include "autoplay/Bot.h"

#include <algorithm>

#include "autoplay/BotNight.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/runtime/Runtime.h"

namespace autoplay {

Bot::Bot(engine::Runtime& runtime, std::uint32_t seed, BotSkill skill)
    : runtime_(runtime), seed_(seed), skill_(skill) {}

Bot::~Bot() = default;

void Bot::Poll(engine::InputState& next) {
  engine::Scene* scene = runtime_.ActiveScene();
  if (!scene || scene->Objects().empty()) {
    fingers_.Apply(next);
    return;
  }
  // One live root is enough, so losing some objects during play resets nothing. The list starts
  // empty, so the first scene counts as new.
  const bool sameScene = std::any_of(sceneRoots_.begin(), sceneRoots_.end(),
                                     [](const engine::Handle<engine::SceneObject>& root) { return bool(root); });
  if (!sameScene) {
    // A new scene: nothing held carries over, and each night is played afresh.
    fingers_.LiftAll();
    night_.reset();
    screens_.SceneChanged();
    const auto roots = scene->Roots();
    sceneRoots_.assign(roots.begin(), roots.end());
    engine::Log::Write("bot: in " + scene->Name());
  }
  const double now = engine::Time::time();
  if (!screens_.Act(*scene, fingers_, now)) {
    // Made only when the screens first decline in a scene, and kept until the scene changes.
    if (!night_) night_ = std::make_unique<BotNight>(seed_, skill_);
    night_->Act(*scene, fingers_, now, engine::Time::deltaTime());
  } else {
    // The screens took this poll, so the night's controls must not stay held.
    fingers_.LiftControls();
  }
  fingers_.Apply(next);
  if (screens_.Finished()) next.quitRequested = true;
}

}  // namespace autoplay
