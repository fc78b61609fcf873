#pragma once

namespace platform {

// Makes every thread allocate from the one heap. glibc gives each new thread that allocates (the
// texture painters, the navigation builders, software GL's rasterizers) an arena of its own, which
// keeps what was freed in it from the others; with one heap a first load's peak stays about 15 MB
// lower, at no measured cost in load time. Called before any thread starts.
void UseOneHeapForAllThreads();

}  // namespace platform
