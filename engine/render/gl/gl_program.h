#pragma once
// A linked GLSL program with cached uniform locations. Window mode only.
#include "engine/render/gl/gl_api.h"

#include <string>
#include <unordered_map>

#include "engine/core/math.h"

namespace engine::gl {

class Program {
 public:
  // `defines` goes between the dialect line and each source. On a compile or link error the message
  // is logged and the program stays invalid.
  Program(const std::string& defines, const char* vertexSource, const char* fragmentSource);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool IsValid() const { return id_ != 0; }
  void Use() const { glUseProgram(id_); }
  GLint Location(const char* name);

  void Set(const char* name, int v) { glUniform1i(Location(name), v); }
  void Set(const char* name, float v) { glUniform1f(Location(name), v); }
  void Set(const char* name, const Vec2& v) { glUniform2f(Location(name), v.x, v.y); }
  void Set(const char* name, const Vec3& v) { glUniform3f(Location(name), v.x, v.y, v.z); }
  void Set(const char* name, const Vec4& v) { glUniform4f(Location(name), v.x, v.y, v.z, v.w); }
  void Set(const char* name, const Mat4& m);

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine::gl
