#pragma once

namespace engine {

// Easing curves of a tween. OutQuad is the default: quick at first, settling at the end.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic };

// The eased fraction for a linear fraction t in [0, 1]; 0 maps to 0 and 1 to 1 for every curve.
float Evaluate(Ease ease, float t);

}  // namespace engine
