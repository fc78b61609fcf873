/*
 * Holds the fixed plan of each story night, one row per night in order, and hands out the row for
 * a night index. LineUpThreats reads the threat flags from it.
 */
#include "game/night/NightPlan.h"

#include <array>

namespace game {

const NightPlan& NightPlan::Of(std::int32_t nightIndex) {
  using K = TaskPlacer::TaskKind;
  // clang-format off
  static const std::array<NightPlan, kNights> plans{{
      // pool                                                      guy    spots  trap   hanged skinny flood
      {{K::grafiti, K::rocker, K::trash, K::destribution},          false, false, false, false, false, false},
      {{K::grafiti, K::face, K::destribution},                      true,  false, false, false, false, false},
      {{K::rocker, K::trash, K::face, K::huda, K::destribution},    true,  true,  true,  false, false, false},
      {{K::trash, K::face, K::hand, K::huda, K::destribution},      true,  true,  true,  true,  true,  false},
      {{K::face, K::hand, K::huda, K::strawDoll, K::destribution},  true,  true,  true,  true,  true,  true},
  }};
  // clang-format on
  static const NightPlan none;
  // Indexes 0 to kNights - 1 pick a row; others get the default plan. Both are static, so the
  // returned reference stays valid.
  return nightIndex >= 0 && nightIndex < kNights ? plans[static_cast<std::size_t>(nightIndex)] : none;
}

}  // namespace game
