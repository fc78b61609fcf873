#pragma once

#include "engine/core/Color.h"

namespace content {

// The screens' colours: pale ink on near-black, one dried-blood red for what matters.
struct Palette {
  static constexpr engine::Color kInk{0.87f, 0.85f, 0.80f, 1};
  static constexpr engine::Color kDimInk{0.55f, 0.53f, 0.50f, 1};
  static constexpr engine::Color kBlood{0.55f, 0.07f, 0.07f, 1};
  static constexpr engine::Color kFreshBlood{0.95f, 0.3f, 0.27f, 1};  // red that still reads on a dark panel
  static constexpr engine::Color kButton{0.10f, 0.09f, 0.09f, 0.85f};
  static constexpr engine::Color kDangerButton{0.42f, 0.05f, 0.05f, 0.95f};  // a choice that erases progress
  static constexpr engine::Color kPanel{0.05f, 0.045f, 0.045f, 0.94f};
  static constexpr engine::Color kBackdrop{0, 0, 0, 0.6f};       // dims what lies under a dialog
  static constexpr engine::Color kPageBackdrop{0, 0, 0, 0.88f};  // all but hides what lies under a page
  static constexpr engine::Color kTrack{0.22f, 0.2f, 0.2f, 1};
  static constexpr engine::Color kNight{0.02f, 0.02f, 0.03f, 1};
};

}  // namespace content
