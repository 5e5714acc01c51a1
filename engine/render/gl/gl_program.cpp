/*
 * Compiles a vertex and a fragment shader, links them and looks up uniforms by name on first use.
 * An id of 0 stands for failure at any stage, so nothing half-built is kept.
 */
#include "engine/render/gl/gl_program.h"

#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine::gl {
namespace {

GLuint Compile(GLenum kind, const std::string& defines, const char* source) {
  const GLuint shader = glCreateShader(kind);
  // The prefix comes first because GLSL wants its #version line ahead of other code.
  const char* const parts[3] = {kShaderPrefix, defines.c_str(), source};
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The extra byte keeps the text terminated even when the driver reports a length of 0.
  std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  Log::Error(std::string("Shader compile failed: ") + log.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

Program::Program(const std::string& defines, const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, defines, vertexSource);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, defines, fragmentSource);
  if (vs && fs) {
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetProgramInfoLog(id_, sizeof log, nullptr, log);
      Log::Error(std::string("Shader link failed: ") + log);
      glDeleteProgram(id_);
      id_ = 0;
    }
  }
  // The linked program keeps what it needs; the shader objects are no use after this.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
}

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

// A missing name is cached as -1, which glUniform calls silently ignore.
GLint Program::Location(const char* name) {
  auto it = locations_.find(name);
  if (it == locations_.end()) it = locations_.emplace(name, glGetUniformLocation(id_, name)).first;
  return it->second;
}

// Writes to the program in use, so call Use first.
void Program::Set(const char* name, const Mat4& m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace engine::gl
