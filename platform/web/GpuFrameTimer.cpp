#include "platform/GpuFrameTimer.h"

// After gl3.h, which it needs.
#include <GLES2/gl2ext.h>

#include <cstring>

namespace platform {

// WebGL 2 has no timestamps; where the browser offers EXT_disjoint_timer_query_webgl2, each pass is timed
// by a query of its own. Without it nothing is measured and the render scale stays at the level's.
GpuFrameTimer::GpuFrameTimer() {
  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  supported_ = extensions && std::strstr(extensions, "EXT_disjoint_timer_query_webgl2");
  if (!supported_) return;
  for (Stamps& stamps : queries_) glGenQueries(static_cast<GLsizei>(stamps.size()), stamps.data());
}

GpuFrameTimer::~GpuFrameTimer() {
  if (!supported_) return;
  for (Stamps& stamps : queries_) glDeleteQueries(static_cast<GLsizei>(stamps.size()), stamps.data());
}

void GpuFrameTimer::BeginFrame() {
  if (!supported_) return;
  current_ = (current_ + 1) % kFramesInFlight;
  Stamps& queries = queries_[current_];
  if (issued_[current_]) {
    GLuint ready = 0;
    glGetQueryObjectuiv(queries[kPassCount - 1], GL_QUERY_RESULT_AVAILABLE, &ready);
    GLint disjoint = 0;
    glGetIntegerv(GL_GPU_DISJOINT_EXT, &disjoint);
    if (ready && !disjoint) {
      for (int pass = 0; pass < kPassCount; ++pass) {
        GLuint nanoseconds = 0;
        glGetQueryObjectuiv(queries[pass], GL_QUERY_RESULT, &nanoseconds);
        passMilliseconds_[pass] = static_cast<float>(nanoseconds) * 1e-6f;
      }
      fresh_ = true;
    }
  }
  issued_[current_] = false;
  glBeginQuery(GL_TIME_ELAPSED_EXT, queries[0]);
}

void GpuFrameTimer::EndPass(Pass pass) {
  if (!supported_) return;
  glEndQuery(GL_TIME_ELAPSED_EXT);
  if (pass == kPassCount - 1) {
    issued_[current_] = true;
  } else {
    glBeginQuery(GL_TIME_ELAPSED_EXT, queries_[current_][pass + 1]);
  }
}

}  // namespace platform
