#pragma once
// GlProgram: one linked GLSL program with its uniform locations looked up once. Only the
// renderer's draw path creates these, with a GL context current.

#include <epoxy/gl.h>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

/// The first line(s) of every shader for the running GL: desktop 3.3 core or ES 3.0.
std::string GlslHeader(bool es);

/// Enables float vertex attribute `index` and points it at `components` floats found `offset`
/// bytes into each `stride`-byte vertex of the bound array buffer.
void FloatAttribute(GLuint index, GLint components, GLsizei stride, std::size_t offset);

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  /// Compiles and links; false (one log line with the compiler's message) when either fails.
  bool Build(std::string_view name, const std::string& vertexSource, const std::string& fragmentSource);
  /// Deletes the program (a context must be current).
  void Release();
  bool valid() const { return program_ != 0; }
  void Use() const { glUseProgram(program_); }

  /// Sets a uniform of the program in use (Use first); unknown names are ignored by GL.
  void Set(std::string_view name, const glm::mat4& value);
  void Set(std::string_view name, const glm::vec3& value);
  void Set(std::string_view name, const glm::vec4& value);
  void Set(std::string_view name, float value);
  void Set(std::string_view name, int value);

 private:
  GLint Location(std::string_view name);

  GLuint program_ = 0;
  std::string name_;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
