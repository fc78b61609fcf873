#pragma once

#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"

namespace testsupport {

// A phone held sideways with its notch at the left and its gesture bar below, in pixels.
inline constexpr int kInsetPhoneWidth = 2340;
inline constexpr int kInsetPhoneHeight = 1080;
inline constexpr engine::ScreenInsets kInsetPhoneInsets{132, 0, 0, 63};

// Every picture, text and control of the scene, shown or not, lies inside its canvas' safe area, apart
// from the full-screen covers and the objects under the paths given.
void ExpectInsideSafeArea(const engine::Scene& scene, const std::vector<std::string>& exempt = {});

}  // namespace testsupport
