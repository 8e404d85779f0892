/*
 * Compiles a vertex and a fragment shader, links them and keeps the resulting program id. Build
 * goes through Compile once per stage and reports the first failure as text. Afterwards Use
 * selects the program, Uniform finds a location and Set writes to it.
 */
#include "frontend/gl/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "frontend/gl/GlApi.h"

namespace frontend {

namespace {

constexpr std::string_view kVersion = "#version 330 core\n";

GLuint Compile(GLenum stage, std::string_view source, std::string& log) {
  // The copy does two jobs: it puts the version line first, where GLSL requires it, and it gives
  // ShaderSource a terminated string, which a string_view does not promise and the null length
  // array relies on.
  const std::string full = std::string(kVersion) + std::string(source);
  const char* text = full.c_str();
  GLuint shader = gl.CreateShader(stage);
  gl.ShaderSource(shader, 1, &text, nullptr);
  gl.CompileShader(shader);
  GLint ok = GL_FALSE;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating NUL. At least one character is allocated so
    // that there is a buffer even for an empty log, and the padding is trimmed below.
    log.assign(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    gl.GetShaderInfoLog(shader, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    gl.DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (id_ && gl.loaded) gl.DeleteProgram(id_);
}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  if (this != &other) {
    if (id_ && gl.loaded) gl.DeleteProgram(id_);
    id_ = std::exchange(other.id_, 0u);
  }
  return *this;
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                          std::string& error) {
  std::string log;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
  if (!vs) {
    error = std::string(name) + " vertex shader: " + log;
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
  if (!fs) {
    gl.DeleteShader(vs);
    error = std::string(name) + " fragment shader: " + log;
    return false;
  }
  GLuint program = gl.CreateProgram();
  gl.AttachShader(program, vs);
  gl.AttachShader(program, fs);
  gl.LinkProgram(program);
  // While attached, the shaders are only marked for deletion; GL frees them together with the
  // program.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = GL_FALSE;
  gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    log.assign(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    gl.GetProgramInfoLog(program, length, nullptr, log.data());
    gl.DeleteProgram(program);
    error = std::string(name) + " link: " + log;
    return false;
  }
  // The old program goes only once the new one has linked, so a failed rebuild leaves the previous
  // one usable. Locations looked up earlier belong to the old program and must be fetched again.
  if (id_) gl.DeleteProgram(id_);
  id_ = program;
  return true;
}

void ShaderProgram::Use() const { gl.UseProgram(id_); }

// Gives -1 for a name the linked program does not use; GL silently ignores writes to that
// location.
int ShaderProgram::Uniform(const char* name) const { return gl.GetUniformLocation(id_, name); }

// The Set overloads write to whichever program is current, so call Use first.
void ShaderProgram::Set(int location, int value) const { gl.Uniform1i(location, value); }
void ShaderProgram::Set(int location, float value) const { gl.Uniform1f(location, value); }
void ShaderProgram::Set(int location, const glm::vec2& v) const { gl.Uniform2f(location, v.x, v.y); }
void ShaderProgram::Set(int location, const glm::vec3& v) const { gl.Uniform3f(location, v.x, v.y, v.z); }
void ShaderProgram::Set(int location, const glm::vec4& v) const { gl.Uniform4f(location, v.x, v.y, v.z, v.w); }
void ShaderProgram::Set(int location, const glm::mat4& m) const {
  gl.UniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace frontend
