#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class Runtime;
}

// What a run adds on top of the devices: a script, a replay or the bot as input, a recorder, and
// the state dump at the end. Made before the first scene loads (a replay brings its own seed).
class RunTools {
 public:
  // Reads and checks the script or the replay and that every output can be written; nothing is written yet.
  RunTools(const CommandLine& options, engine::Runtime& runtime);
  ~RunTools();
  RunTools(const RunTools&) = delete;
  RunTools& operator=(const RunTools&) = delete;

  // Empty when everything asked for could be set up; else a message for the player.
  const std::string& Error() const { return error_; }
  // The scene to start in: a replay starts where its recording did.
  const std::string& StartScene() const { return startScene_; }
  // Opens the recording and puts the script, the replay or the bot on the input; false with Error() set.
  bool Begin();
  // The input asked the run to stop (the end of a replay or a script's quit).
  bool StopRequested() const;
  // Closes the recording and writes the state dump; false, with a message on standard error for each,
  // when any of that failed.
  bool Finish();

 private:
  struct Parts;
  engine::Runtime& runtime_;
  const CommandLine& options_;
  std::unique_ptr<Parts> parts_;
  std::string error_;
  std::string startScene_;
};
