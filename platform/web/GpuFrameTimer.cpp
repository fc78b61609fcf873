#include "platform/GpuFrameTimer.h"

// After gl3.h, which it needs.
#include <GLES2/gl2ext.h>
#include <emscripten/emscripten.h>

#include <cstring>

namespace platform {

// WebGL 2 has no timestamps; where the browser offers EXT_disjoint_timer_query_webgl2, each pass is timed
// by a query of its own. A frame's queries answer only once the browser's GPU process has drawn it, which
// on software GL at a heavy level is many frames later: a slot still waiting is never reused, and the
// frames meanwhile go untimed. Without the extension (most phones' browsers) the frames are timed as a
// whole by their intervals, which cannot be split into passes: the whole estimate is the scene's.
GpuFrameTimer::GpuFrameTimer() {
  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  queriesSupported_ = extensions && std::strstr(extensions, "EXT_disjoint_timer_query_webgl2");
  if (!queriesSupported_) return;
  for (Stamps& stamps : queries_) glGenQueries(static_cast<GLsizei>(stamps.size()), stamps.data());
}

GpuFrameTimer::~GpuFrameTimer() {
  if (!queriesSupported_) return;
  for (Stamps& stamps : queries_) glDeleteQueries(static_cast<GLsizei>(stamps.size()), stamps.data());
}

void GpuFrameTimer::BeginFrame() {
  if (!queriesSupported_) {
    intervals_.FrameStarted(emscripten_get_now());
    if (const float estimate = intervals_.DrawEstimate(); estimate > 0) {
      passMilliseconds_ = {};
      passMilliseconds_[kScene] = estimate;
      fresh_ = true;
    }
    return;
  }
  const int next = (current_ + 1) % kFramesInFlight;
  Stamps& queries = queries_[next];
  timing_ = true;
  if (issued_[next]) {
    GLuint ready = 0;
    glGetQueryObjectuiv(queries[kPassCount - 1], GL_QUERY_RESULT_AVAILABLE, &ready);
    if (!ready) {
      timing_ = false;
      return;
    }
    GLint disjoint = 0;
    glGetIntegerv(GL_GPU_DISJOINT_EXT, &disjoint);
    if (!disjoint) {
      for (int pass = 0; pass < kPassCount; ++pass) {
        GLuint nanoseconds = 0;
        glGetQueryObjectuiv(queries[pass], GL_QUERY_RESULT, &nanoseconds);
        passMilliseconds_[pass] = static_cast<float>(nanoseconds) * 1e-6f;
      }
      fresh_ = true;
    }
  }
  current_ = next;
  issued_[current_] = false;
  glBeginQuery(GL_TIME_ELAPSED_EXT, queries[0]);
}

void GpuFrameTimer::EndPass(Pass pass) {
  if (!queriesSupported_ || !timing_) return;
  glEndQuery(GL_TIME_ELAPSED_EXT);
  if (pass == kPassCount - 1) {
    issued_[current_] = true;
  } else {
    glBeginQuery(GL_TIME_ELAPSED_EXT, queries_[current_][pass + 1]);
  }
}

}  // namespace platform
