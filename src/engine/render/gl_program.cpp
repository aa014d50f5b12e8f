/*
 * Compiles and links a vertex and fragment shader pair into a GL program and sets its uniforms by
 * name. Build drops the previous program before compiling, so a failure leaves the object without
 * one and returns false. Uniform locations are looked up on first use and cached until Release.
 * All of it needs a current GL context, and the Set calls write to whichever program is in use, so
 * this one must be bound first.
 */
#include "engine/render/gl_program.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/log.h"

namespace engine {

// The offset counts bytes into the buffer bound to GL_ARRAY_BUFFER; GL merely takes it in the form
// of a pointer. That buffer and the vertex array must be bound before the call.
void FloatAttribute(GLuint index, GLint components, GLsizei stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // GL's length includes the terminating zero and is 0 when there is no log. At least one zero
  // byte is kept so that the text below is always a terminated string.
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  std::string message(text.data());
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  for (char& c : message) {
    if (c == '\n') c = ' ';  // one log line
  }
  return message;
}

GLuint Compile(GLenum stage, const std::string& source, std::string_view name) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  // GL copies the source during this call, so the pointer need not outlive it; null lengths mean
  // zero-terminated text.
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    log::Error("Renderer: the {} shader of '{}' does not compile: {}",
               stage == GL_VERTEX_SHADER ? "vertex" : "fragment", name, InfoLog(shader, false));
    glDeleteShader(shader);
    // GL never uses 0 as a shader name, so Build can treat it as failure.
    return 0;
  }
  return shader;
}

}  // namespace

std::string GlslHeader(bool es) {
  // This has to come before any other shader text, as GLSL wants #version first. ES fragment
  // shaders have no default float precision, hence the extra lines.
  return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

GlProgram::~GlProgram() = default;  // GL objects go through Release while a context is current

bool GlProgram::Build(std::string_view name, const std::string& vertexSource,
                      const std::string& fragmentSource) {
  Release();
  name_ = std::string(name);
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
  // The fragment stage is skipped when the vertex stage failed, so a single compile error is
  // logged.
  const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, name) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here and go away with the program, so neither
  // the success nor the failure path below has to track them.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    log::Error("Renderer: the shader '{}' does not link: {}", name, InfoLog(program, true));
    glDeleteProgram(program);
    return false;
  }
  program_ = program;
  return true;
}

void GlProgram::Release() {
  if (program_) glDeleteProgram(program_);
  program_ = 0;
  // Locations belong to one linked program, and keeping them would aim later Set calls at the
  // wrong uniforms after a rebuild.
  locations_.clear();
}

GLint GlProgram::Location(std::string_view name) {
  auto it = locations_.find(std::string(name));
  if (it != locations_.end()) return it->second;
  const GLint location = glGetUniformLocation(program_, std::string(name).c_str());
  // A missing uniform is cached too, as -1, which the glUniform calls silently ignore. A misspelt
  // name or a uniform the driver removed as unused therefore has no effect and raises no error.
  locations_.emplace(std::string(name), location);
  return location;
}

void GlProgram::Set(std::string_view name, const glm::mat4& value) {
  // No transpose is needed, because glm and GL both store matrices by column.
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view name, const glm::vec3& value) {
  glUniform3fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view name, const glm::vec4& value) {
  glUniform4fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view name, float value) {
  glUniform1f(Location(name), value);
}
void GlProgram::Set(std::string_view name, int value) {
  // Also the way to set a sampler, whose value is the texture unit's number and not a texture
  // name.
  glUniform1i(Location(name), value);
}

}  // namespace engine
