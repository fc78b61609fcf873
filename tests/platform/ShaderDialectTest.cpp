/*
 * Compiles pairs of vertex and fragment shaders in the ES 3.00 dialect, under the RenderTest
 * fixture. A table lists each pair with the blocks of defines to try, and constructing a GlProgram
 * is the whole check. A throw fails that variant alone, and the loops go on to the next.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GlProgram.h"
#include "platform/Shaders.h"
#include "tests/platform/RenderTest.h"

namespace platformtest {
namespace {

using ShaderDialectTest = RenderTest;

// Every shader, in each of its variants, also builds as GLSL ES 3.00, for the phones.
TEST_F(ShaderDialectTest, EveryShaderBuildsAsGlslEs300) {
  // epoxy gives the version as ten times the major number plus the minor, so 43 is GL 4.3, the
  // first desktop version that takes ES 3.00 shaders without the extension.
  if (epoxy_gl_version() < 43 && !epoxy_has_gl_extension("GL_ARB_ES3_compatibility")) {
    GTEST_SKIP() << "this GL takes no GLSL ES shaders";
  }
  struct Shader {
    const char* name;
    const char* vertex;
    const char* fragment;
    // Each string is one variant and may hold several define lines, each with its own newline. A
    // shader with an empty list would never be built.
    std::vector<std::string> variants;
  };
  const std::vector<Shader> all{
      {"lit",
       platform::shaders::kLitVertex,
       platform::shaders::kLitFragment,
       {"#define LIGHTS 0\n", "#define LIGHTS 1\n#define LIGHT_TYPES 0\n#define DETAIL\n",
        "#define LIGHTS 4\n#define LIGHT_TYPES 0,1,2,1\n#define BLENDED\n#define LIQUID\n",
        "#define LIGHTS 2\n#define LIGHT_TYPES 0,1\n#define DETAIL\n#define SHADOW\n"}},
      {"outline mask", platform::shaders::kLitVertex, platform::shaders::kMaskFragment, {""}},
      {"depth", platform::shaders::kLitVertex, platform::shaders::kDepthFragment, {""}},
      {"lines", platform::shaders::kLineVertex, platform::shaders::kLineFragment, {""}},
      {"post",
       platform::shaders::kPostVertex,
       platform::shaders::kPostFragment,
       {"", "#define OUTLINE\n#define ANTIALIAS\n", "#define ANTIALIAS\n"}},
      {"upscale", platform::shaders::kUpscaleVertex, platform::shaders::kUpscaleFragment, {""}},
      {"ui",
       platform::shaders::kUiVertex,
       platform::shaders::kUiFragment,
       {"", "#define SOLID\n", "#define RADIAL\n", "#define GLYPHS\n"}},
  };
  for (const Shader& shader : all) {
    for (const std::string& defines : shader.variants) {
      EXPECT_NO_THROW(platform::GlProgram(shader.name, shader.vertex, shader.fragment, defines,
                                          platform::GlProgram::Dialect::Es300))
          << shader.name << " with " << defines;
    }
  }
}

}  // namespace
}  // namespace platformtest
