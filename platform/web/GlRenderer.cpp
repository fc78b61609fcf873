// What the browser's WebGL tells of itself.
#include "platform/GlRenderer.h"

#include <emscripten/emscripten.h>

#include <array>

namespace platform {

// WebGL names every renderer "WebKit WebGL" unless the page asks for the unmasked name, which is what
// tells SwiftShader from a phone's GPU. Browsers that drop that extension give a real name as RENDERER.
std::string GlRenderer::RendererName() {
  std::array<char, 256> name{};
  EM_ASM(
      {
        var info = GLctx.getExtension("WEBGL_debug_renderer_info");
        var name = info ? GLctx.getParameter(info.UNMASKED_RENDERER_WEBGL) : GLctx.getParameter(GLctx.RENDERER);
        stringToUTF8(String(name || ""), $0, $1);
      },
      name.data(), static_cast<int>(name.size()));
  return name.data();
}

}  // namespace platform
