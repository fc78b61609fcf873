// What the desktop's GL tells of itself.
#include "platform/GlRenderer.h"

namespace platform {

std::string GlRenderer::RendererName() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

}  // namespace platform
