/*
 * Times each pass on the GPU as the difference between two timestamps, with one ring slot per
 * frame. BeginFrame reads the slot it is about to reuse and stamps the frame's start; EndPass
 * stamps the end of each pass, so passes must end in enum order.
 */
#include "platform/GpuFrameTimer.h"

namespace platform {

GpuFrameTimer::GpuFrameTimer() {
  for (Stamps& stamps : queries_) glGenQueries(static_cast<GLsizei>(stamps.size()), stamps.data());
}

GpuFrameTimer::~GpuFrameTimer() {
  for (Stamps& stamps : queries_) glDeleteQueries(static_cast<GLsizei>(stamps.size()), stamps.data());
}

void GpuFrameTimer::BeginFrame() {
  current_ = (current_ + 1) % kFramesInFlight;
  // The slot about to be reused holds the oldest frame in flight; its stamps are read if they are in.
  Stamps& stamps = queries_[current_];
  if (issued_[current_]) {
    GLint ready = 0;
    glGetQueryObjectiv(stamps.back(), GL_QUERY_RESULT_AVAILABLE, &ready);
    if (ready) {
      GLuint64 previous = 0;
      glGetQueryObjectui64v(stamps[0], GL_QUERY_RESULT, &previous);
      for (int pass = 0; pass < kPassCount; ++pass) {
        GLuint64 stamp = 0;
        glGetQueryObjectui64v(stamps[pass + 1], GL_QUERY_RESULT, &stamp);
        // Nanoseconds to milliseconds: 1000000 to 3500000 gives 2.5. The comparison keeps the
        // unsigned subtraction from wrapping.
        passMilliseconds_[pass] = stamp > previous ? static_cast<float>(stamp - previous) * 1e-6f : 0.0f;
        previous = stamp;
      }
      fresh_ = true;
    }
  }
  glQueryCounter(stamps[0], GL_TIMESTAMP);
  issued_[current_] = false;
}

void GpuFrameTimer::EndPass(Pass pass) {
  glQueryCounter(queries_[current_][pass + 1], GL_TIMESTAMP);
  // A frame that does not end its last pass stays unissued and is not read.
  if (pass == kPassCount - 1) issued_[current_] = true;
}

}  // namespace platform
