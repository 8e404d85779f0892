#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <glm/glm.hpp>

namespace frontend {

// A linked vertex + fragment program. Compile and link errors come back as text with the stage
// named, so a broken shader is one clear message rather than a black screen.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(ShaderProgram&& other) noexcept : id_(std::exchange(other.id_, 0u)) {}
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // `name` labels error messages. Both sources omit the #version line; it is added here.
  bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource, std::string& error);
  bool Valid() const { return id_ != 0; }
  void Use() const;
  int Uniform(const char* name) const;

  void Set(int location, int value) const;
  void Set(int location, float value) const;
  void Set(int location, const glm::vec2& value) const;
  void Set(int location, const glm::vec3& value) const;
  void Set(int location, const glm::vec4& value) const;
  void Set(int location, const glm::mat4& value) const;

 private:
  unsigned id_ = 0;
};

}  // namespace frontend
