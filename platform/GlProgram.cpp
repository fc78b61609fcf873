/*
 * Builds a GL program from two GLSL bodies and writes its uniforms by name. The constructor
 * compiles the vertex body, then the fragment body, and links them; a failure at any of these
 * steps frees what was made so far and throws with the driver's log. The Set calls go through
 * Uniform, which asks GL for a location once per name and keeps it. They write to whichever
 * program is current, so Use must come before them.
 */
#include "platform/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

namespace platform {

namespace {

// GLSL wants the version line ahead of all other code, so Compile puts this first.
const char* VersionLine(GlProgram::Dialect dialect) {
  return dialect == GlProgram::Dialect::Es300 ? "#version 300 es\n" : "#version 330 core\n";
}
// Precision lines are what GLSL ES needs; desktop GLSL accepts and ignores them.
constexpr const char* kPrecision =
    "precision highp float;\nprecision highp int;\nprecision mediump sampler2D;\nprecision highp sampler2DShadow;\n";

// The caller owns the shader returned; on failure it is deleted here before the throw.
GLuint Compile(GLenum type, const std::string& name, GlProgram::Dialect dialect, const std::string& defines,
               const std::string& body) {
  const std::string source = std::string(VersionLine(dialect)) + kPrecision + defines + body;
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // GL cuts a longer log to fit and ends it with a zero.
    GLchar log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error("shader '" + name + "' does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const std::string& vertexBody, const std::string& fragmentBody,
                     const std::string& defines, Dialect dialect)
    : name_(name) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, name + ".vert", dialect, defines, vertexBody);
  GLuint fragment = 0;
  try {
    fragment = Compile(GL_FRAGMENT_SHADER, name + ".frag", dialect, defines, fragmentBody);
  } catch (...) {
    // No destructor runs for a half-built object, so the vertex shader has to be freed here.
    glDeleteShader(vertex);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // Detached, the shaders go at once instead of with the program, and their compiled forms with them.
  glDetachShader(program_, vertex);
  glDetachShader(program_, fragment);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLchar log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    glDeleteProgram(program_);
    throw std::runtime_error("shader '" + name + "' does not link: " + log);
  }
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

GLint GlProgram::Uniform(const char* name) {
  const auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  // A name the linked program does not use gives -1, which is kept too; GL ignores writes to -1.
  const GLint location = glGetUniformLocation(program_, name);
  uniforms_.emplace(name, location);
  return location;
}

void GlProgram::Set(const char* name, const engine::Mat4& value) {
  glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}

void GlProgram::Set(const char* name, const glm::mat3& value) {
  glUniformMatrix3fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace platform
