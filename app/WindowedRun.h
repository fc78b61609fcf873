#pragma once

#include <memory>

#include "app/GameRun.h"

// Plays a prepared run in a window until the player closes it or the run's frames or seconds are up,
// or a script, a replay or the bot asks to stop, then ends the run. Returns the process exit code (3
// when no display can be opened). In a browser the page's frames go on after it returns, and the run
// with them.
int RunWindowed(std::unique_ptr<GameRun> run);
