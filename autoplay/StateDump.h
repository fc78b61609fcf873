#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace autoplay {

// A JSON summary of where a run stands: the scene, the progress store, the night's counter and story
// phase, the player's position and the last log lines. For tests and for reading a stuck run.
std::string DescribeState(const engine::Runtime& runtime, std::size_t logLines = 40);
// False with the reason in error when the file could not be written whole.
bool WriteStateDump(const engine::Runtime& runtime, const std::string& path, std::string& error);

}  // namespace autoplay
