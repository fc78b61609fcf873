/*
 * Builds the skill presets and looks them up by name. Of starts from the struct's defaults and
 * each level overwrites just what differs, so changing a default also changes the levels that do
 * not set that field.
 */
#include "autoplay/BotSkill.h"

namespace autoplay {

BotSkill BotSkill::Of(Level level) {
  BotSkill skill;
  skill.level = level;
  switch (level) {
    case Level::novice:
      // Slow to see it coming, quick to forget it, and hard of hearing.
      skill.reactionSeconds = 0.9;
      skill.memorySeconds = 1.5;
      skill.darkSightDistance = 4;
      skill.hearingDistance = 10;
      skill.ringMisread = 8;
      skill.wrongStoreyChance = 0.3;
      break;
    // The struct's defaults are this level.
    case Level::player:
      break;
    case Level::expert:
      skill.reactionSeconds = 0.15;
      skill.memorySeconds = 10;
      skill.darkSightDistance = 8;
      skill.hearingDistance = 28;
      skill.knowsTaskPlaces = true;
      break;
  }
  return skill;
}

std::optional<BotSkill> BotSkill::Named(std::string_view name) {
  if (name == "novice") return Of(Level::novice);
  if (name == "player") return Of(Level::player);
  if (name == "expert") return Of(Level::expert);
  // The match is exact, so "Player" finds nothing.
  return std::nullopt;
}

}  // namespace autoplay
