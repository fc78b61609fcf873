#pragma once

#include "app/CommandLine.h"
#include "app/RunTools.h"

namespace engine {
class Runtime;
}

// Opens the window, the renderer, the sound and the devices, loads the first scene and runs the
// game at the target frame rate until the player closes the window or the run's frames or seconds
// are up, or a script, a replay or the bot asks to stop. Returns the process exit code (3 when no
// display can be opened).
int RunWindowed(const CommandLine& options, engine::Runtime& runtime, RunTools& tools);
