#pragma once

namespace engine {

// Whether the build can start threads. The browser's is made without them: they need a cross-origin
// isolated page, which a plain web host does not give. Work that only ran beside the main thread to
// save time is then done where it is first needed.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace engine
