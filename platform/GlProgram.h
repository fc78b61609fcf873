#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "platform/Gl.h"

namespace platform {

// A linked vertex and fragment shader. The sources are written for GLSL ES 3.00 and also compile as
// desktop GLSL 3.30: only the version line differs, so the game can move to phones unchanged.
class GlProgram {
 public:
  // Throws std::runtime_error with the driver's log when a shader does not compile or link.
  enum class Dialect { Desktop330, Es300 };
#ifdef __EMSCRIPTEN__
  // The dialect of the context the game opens.
  static constexpr Dialect kContextDialect = Dialect::Es300;
#else
  static constexpr Dialect kContextDialect = Dialect::Desktop330;
#endif

  // defines go before both bodies ("#define BLENDED\n"), for variants of one shader.
  GlProgram(const std::string& name, const std::string& vertexBody, const std::string& fragmentBody,
            const std::string& defines = "", Dialect dialect = kContextDialect);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name);

  void Set(const char* name, int value) { glUniform1i(Uniform(name), value); }
  void Set(const char* name, std::uint32_t value) { glUniform1ui(Uniform(name), value); }
  void Set(const char* name, float value) { glUniform1f(Uniform(name), value); }
  void Set(const char* name, engine::Vec2 value) { glUniform2f(Uniform(name), value.x, value.y); }
  void Set(const char* name, const engine::Vec3& value) { glUniform3f(Uniform(name), value.x, value.y, value.z); }
  void Set(const char* name, const engine::Vec4& value) {
    glUniform4f(Uniform(name), value.x, value.y, value.z, value.w);
  }
  void Set(const char* name, const engine::Color& value) {
    glUniform4f(Uniform(name), value.r, value.g, value.b, value.a);
  }
  void Set(const char* name, const engine::Mat4& value);
  void Set(const char* name, const glm::mat3& value);

 private:
  std::string name_;
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace platform
