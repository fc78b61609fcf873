/*
 * Turns game events into JSON lines, adding what a single event cannot know by itself: the attempt
 * number and how long a chase has lasted. Heard() updates that memory from night and chase events,
 * completes the event's fields and passes them to Write(), which puts them on a common base and
 * rounds the numbers. The memory is cleared at each night start, so chase times never cross from
 * one night to another.
 */
#include "autoplay/EventFile.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/progress/CrossScenesInformation.h"

namespace autoplay {

namespace {

using Fields = game::GameEvents::Fields;
using Store = game::CrossScenesInformation;

// Millimetres and milliseconds are plenty, and short numbers keep the lines readable.
void Round(Fields& value) {
  // Rounds to three decimals, in place: 1.23456 becomes 1234.56, then 1235, then 1.235. Whole
  // numbers and strings stay as they are.
  if (value.is_number_float()) {
    value = std::round(value.get<double>() * 1000) / 1000;
  } else if (value.is_structured()) {
    for (Fields& item : value) Round(item);
  }
}

}  // namespace

bool EventFile::Open(const std::string& path) { return out_.Open(path); }

void EventFile::Heard(const engine::Scene& scene, std::string_view name, Fields fields) {
  const double now = engine::Time::time();
  if (name == "nightStart") {
    // A retry is the same night again; any other start is the first attempt at a night.
    const bool again = night_ == Store::nightIndex && challenge_ == Store::isS3Game && !cleared_;
    // Failing a night and starting it again gives attempt 2; starting it after clearing it gives
    // 1.
    attempt_ = again ? attempt_ + 1 : 1;
    night_ = Store::nightIndex;
    challenge_ = Store::isS3Game;
    cleared_ = false;
    seenAt_.clear();
  } else if (name == "nightEnd") {
    cleared_ = fields.value("result", "") == "cleared";
  } else if (name == "chaseBegin" || name == "girlReleased") {
    // emplace keeps an existing entry, so a second sighting during the same chase does not restart
    // its clock.
    seenAt_.emplace(fields.value("name", ""), now);
  } else if (name == "chaseEnd") {
    if (const auto seen = seenAt_.find(fields.value("name", "")); seen != seenAt_.end()) {
      fields["seconds"] = now - seen->second;
      seenAt_.erase(seen);
    }
  } else if (name == "kill") {
    const std::string killer = fields.value("killer", "");
    const auto seen = seenAt_.find(killer);
    // Null, not zero, when no chase by this killer was on record.
    fields["secondsSinceSeen"] = seen == seenAt_.end() ? Fields() : Fields(now - seen->second);
    Write(&scene, name, std::move(fields));
    if (seen != seenAt_.end()) {
      Write(&scene, "chaseEnd", Fields{{"name", killer}, {"result", "fatal"}, {"seconds", now - seen->second}});
      seenAt_.erase(seen);
    }
    // The kill line is already written, ahead of its chaseEnd; going on would write it twice.
    return;
  }
  Write(&scene, name, std::move(fields));
}

void EventFile::Write(const engine::Scene* scene, std::string_view name, Fields fields) {
  Fields line{{"event", name},
              {"time", engine::Time::time()},
              {"night", Store::nightIndex},
              {"isS3Game", Store::isS3Game},
              {"attempt", attempt_}};
  const engine::SceneObject* player = scene ? scene->Find("player") : nullptr;
  line["player"] = player ? game::GameEvents::Position(*player) : Fields();
  // The event's own fields come last and replace a common one of the same key.
  for (auto& [key, value] : fields.items()) line[key] = std::move(value);
  Round(line);
  out_.Write(line.dump());
  out_.Write("\n");
}

bool EventFile::Close(const engine::Scene* scene) {
  // With no file open there is no closing line to write, and just an earlier failure is reported.
  if (!out_.IsOpen()) return !out_.Failed();
  Write(scene, "runEnd", Fields{{"scene", scene ? scene->Name() : ""}});
  return out_.Close();
}

}  // namespace autoplay
