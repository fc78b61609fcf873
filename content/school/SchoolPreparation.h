#pragma once

#include <cstddef>
#include <thread>

#include "engine/runtime/RuntimeService.h"

namespace content {

// Makes the school's geometry, its colliders' shapes and its map picture on a thread of its own, so that the
// first game scene of a process finds them made, or being made, instead of making them one after another on
// the main thread. A launch asks for it before it opens the window; the school's builder asks for it too.
// Once they are made (they are kept for the process) the thread has nothing to do. The runtime owns it, and it
// waits for the thread when it goes, before the process's statics do. Without threads (a browser) they are
// made one a frame, with the navigation mesh, while a briefing stands still to be read.
class SchoolPreparation : public engine::RuntimeService {
 public:
  SchoolPreparation();
  ~SchoolPreparation() override;
  SchoolPreparation(const SchoolPreparation&) = delete;
  SchoolPreparation& operator=(const SchoolPreparation&) = delete;

  void EndFrame(engine::Runtime& runtime) override;

 private:
  std::thread worker_;
  // Without threads: the pieces made so far, and whether all are.
  std::size_t piecesMade_ = 0;
  bool done_ = false;
};

}  // namespace content
