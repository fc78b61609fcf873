#pragma once

#include <optional>
#include <string_view>

namespace autoplay {

// How well the bot plays: what it may know of the threats and how quickly it acts on it. A player knows only
// what it sees (in view, lit or near, nothing in between) and hears (a threat's own footsteps, as a direction),
// and where a task is only from the paper map's ring.
struct BotSkill {
  enum class Level { novice, player, expert };

  Level level = Level::player;
  // A threat is acted on once it has been seen or heard this long.
  double reactionSeconds = 0.35;
  // A threat gone from sight is still fled from, where it was last seen, this long.
  double memorySeconds = 4;
  // Farther than this, a threat outside the torch's beam is not seen.
  float darkSightDistance = 6;
  // Footsteps are heard this far.
  float hearingDistance = 18;
  // Where a task is: only where the paper map's ring says, until it is seen; or known outright.
  bool knowsTaskPlaces = false;
  // The ring's middle is read up to this far off, in metres; the storeys are searched in the wrong order this often.
  float ringMisread = 0;
  double wrongStoreyChance = 0;

  static BotSkill Of(Level level);
  // "novice", "player" or "expert"; nothing for any other name.
  static std::optional<BotSkill> Named(std::string_view name);
};

}  // namespace autoplay
