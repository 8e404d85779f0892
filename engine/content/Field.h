#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/content/ContentDiagnostics.h"

namespace engine::content {

// A located view of one JSON value. Reading through a Field never throws: a missing or badly
// typed value is reported to the diagnostics with its file and path, and the fallback returned.
//
//   Field root = doc.Root();
//   for (Field e : root["Enemies"].Items())
//     props.moveSpeed = e["enemyProperties"]["moveSpeed"].Float();
class Field {
 public:
  Field(const nlohmann::json* value, std::string path, const std::string* file, ContentDiagnostics* diagnostics)
      : value_(value), path_(std::move(path)), file_(file), diag_(diagnostics) {}

  bool Exists() const { return value_ != nullptr && !value_->is_null(); }
  bool IsObject() const { return value_ && value_->is_object(); }
  bool IsArray() const { return value_ && value_->is_array(); }
  bool IsNumber() const { return value_ && value_->is_number(); }
  bool IsString() const { return value_ && value_->is_string(); }
  const std::string& Path() const { return path_; }
  const std::string& File() const { return *file_; }
  const nlohmann::json* Json() const { return value_; }
  ContentDiagnostics& Diagnostics() const { return *diag_; }

  // Member of an object; a missing member is an empty Field (reported only when read). When this
  // value is there but is not an object, reading the member reports this value instead
  // ("Enemies[3].enemyProperties: expected an object, found an integer").
  Field operator[](std::string_view key) const;
  // Element of an array (likewise for a value that is not an array).
  Field operator[](std::size_t index) const;
  // Elements of an array (reports "expected an array" when it is something else; a missing
  // field counts as an empty array unless `required`).
  std::vector<Field> Items(bool required = false) const;
  // Members of an object, in document order of the keys as stored.
  std::vector<std::pair<std::string, Field>> Members(bool required = false) const;
  std::size_t Size() const;

  // Required values: missing or wrong type is an error and gives the fallback, and so is a
  // number outside the type's range (a float above 3.4e38, an int beyond 32 bits).
  float Float(float fallback = 0.0f) const;
  double Double(double fallback = 0.0) const;
  int Int(int fallback = 0) const;
  bool Bool(bool fallback = false) const;
  std::string String(std::string_view fallback = {}) const;
  glm::vec2 Vec2(glm::vec2 fallback = glm::vec2(0.0f)) const;  // [x, y] or {"x":..,"y":..}
  glm::vec3 Vec3(glm::vec3 fallback = glm::vec3(0.0f)) const;  // [x, y, z] or {"x":..}
  // "#RRGGBB", "#RRGGBBAA", or [r, g, b(, a)] in 0..1.
  glm::vec4 Color(glm::vec4 fallback = glm::vec4(1.0f)) const;
  std::vector<float> Floats() const;
  std::vector<int> Ints() const;
  std::vector<std::string> Strings() const;

  // Optional values: a missing field gives the default silently; a present one of the wrong
  // type is still an error.
  float Float(std::string_view key, float byDefault) const {
    return Opt(key) ? (*this)[key].Float(byDefault) : byDefault;
  }
  int Int(std::string_view key, int byDefault) const { return Opt(key) ? (*this)[key].Int(byDefault) : byDefault; }
  bool Bool(std::string_view key, bool byDefault) const { return Opt(key) ? (*this)[key].Bool(byDefault) : byDefault; }
  std::string String(std::string_view key, std::string_view byDefault) const {
    return Opt(key) ? (*this)[key].String(byDefault) : std::string(byDefault);
  }
  glm::vec3 Vec3(std::string_view key, glm::vec3 byDefault) const {
    return Opt(key) ? (*this)[key].Vec3(byDefault) : byDefault;
  }
  glm::vec4 Color(std::string_view key, glm::vec4 byDefault) const {
    return Opt(key) ? (*this)[key].Color(byDefault) : byDefault;
  }
  bool Has(std::string_view key) const { return Opt(key); }

  // Optional values with a bound: a missing field keeps `value` silently; one of the wrong type
  // or outside the bound is reported at its field and keeps `value` too, so a tuned default is
  // never replaced by a bad number. They return whether `value` was read.
  bool ReadAtLeast(std::string_view key, float& value, double minimum) const;
  bool ReadAtLeast(std::string_view key, int& value, double minimum) const;
  bool ReadPositive(std::string_view key, float& value) const;

  // An enumeration read by name: the string must be one of `names` (index = value).
  template <class E, std::size_t N>
  E Enum(const std::array<std::string_view, N>& names, E fallback) const {
    const std::string s = String();
    for (std::size_t i = 0; i < N; ++i) {
      if (names[i] == s) return static_cast<E>(i);
    }
    if (Exists() && IsString()) Error("unknown value \"" + s + "\" (expected one of " + Join(names.data(), N) + ")");
    return fallback;
  }

  // Range checks that report with this field's location; they return whether the check held.
  bool Require(bool condition, std::string_view message) const;
  bool AtLeast(double minimum) const;
  bool Positive() const;
  void Error(std::string_view message) const;

 private:
  friend class ContentDocument;

  bool Opt(std::string_view key) const;
  // Reports a value that is not there. When it is missing because its parent is not an object
  // (or not an array), the parent is the problem and is reported at its own path instead.
  void Missing(std::string_view expected) const;
  Field Child(const nlohmann::json* value, std::string path, bool ofObject) const;
  static std::string Join(const std::string_view* names, std::size_t n);

  const nlohmann::json* value_;
  std::string path_;
  const std::string* file_;
  ContentDiagnostics* diag_;
  // Set when the parent exists but is of the wrong kind: its path length and what it should be.
  std::size_t badParentPathLength_ = std::string::npos;
  const char* badParentExpected_ = nullptr;
  const char* badParentFound_ = nullptr;
  // A document that failed to load reports only that; reading its fields adds nothing.
  bool quiet_ = false;
};

// A parsed content file that owns its JSON and hands out located Fields.
class ContentDocument {
 public:
  // Content is read whole: larger files are refused rather than filling memory.
  static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
  // Deeper nesting is refused, so nothing that walks a document recurses without bound.
  static constexpr std::size_t kMaxDepth = 128;

  // Reads and parses `path`; a missing file, anything but a regular file (a FIFO or a device is
  // never waited on), a file over kMaxFileBytes, a syntax error, a number too large for a double
  // or nesting deeper than kMaxDepth is reported (syntax errors and numbers with the line and
  // column, 1-based, of the last character the parser read: the end of the offending token) and
  // leaves the document empty; reading fields of an empty document reports nothing more.
  // `displayName` is how the file is named in messages (for example "content/enemies.json").
  static ContentDocument Load(const std::string& path, ContentDiagnostics& diagnostics, std::string displayName = {});
  static ContentDocument Parse(std::string_view text, std::string displayName, ContentDiagnostics& diagnostics);

  bool Loaded() const { return loaded_; }
  // Fields stay valid while the document lives, also across moves of the document.
  Field Root() const {
    Field root(loaded_ ? json_.get() : nullptr, "", name_.get(), diag_);
    root.quiet_ = !loaded_;
    return root;
  }
  const std::string& Name() const { return *name_; }
  const nlohmann::json& Json() const { return *json_; }

 private:
  friend class ContentFolder;
  // As Load; a file that cannot be read also says where it was named (`namedAt`, when given).
  static ContentDocument LoadFile(const std::string& path, ContentDiagnostics& diagnostics, std::string displayName,
                                  const std::string& namedAt);

  std::unique_ptr<nlohmann::json> json_ = std::make_unique<nlohmann::json>();
  std::unique_ptr<std::string> name_ = std::make_unique<std::string>();
  ContentDiagnostics* diag_ = nullptr;
  bool loaded_ = false;
};

}  // namespace engine::content
