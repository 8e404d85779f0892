/*
 * Turns values in a parsed JSON tree into C++ types, and failed reads into a diagnostic plus a
 * fallback. Indexing reports nothing itself: it builds a child that points into the tree and
 * carries the extended path, the quiet flag and the record of a wrongly typed ancestor. A typed
 * read then converts the value, calls Error for a wrong type, or calls Missing, which decides
 * whether this field or its ancestor is to blame. ContentDocument owns the tree and the file name
 * that Fields point into, so it must outlive them, as must the diagnostics object.
 */
#include "engine/content/Field.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine::content {

namespace {
// Supplies the words after "found" in messages; absent and null both read as "nothing", in line
// with Exists().
const char* TypeName(const nlohmann::json* v) {
  if (!v || v->is_null()) return "nothing";
  switch (v->type()) {
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "an integer";
    case nlohmann::json::value_t::number_float:
      return "a number";
    default:
      return "something else";
  }
}

// Gives -1 for a character that is not a hex digit, which Color tests for; 'f' gives 5 + 10 = 15.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void Field::Error(std::string_view message) const {
  if (diag_ && !quiet_) diag_->Error(file_ ? *file_ : std::string(), path_, std::string(message));
}

void Field::Missing(std::string_view expected) const {
  if (badParentExpected_ && diag_ && !quiet_) {
    // The parent's path is a prefix of this one, so cutting is enough:
    // "Enemies[3].enemyProperties.moveSpeed" cut to 26 characters leaves
    // "Enemies[3].enemyProperties". Sibling reads then produce identical issues, which the
    // diagnostics keep once.
    diag_->Error(file_ ? *file_ : std::string(), path_.substr(0, badParentPathLength_),
                 std::string("expected ") + badParentExpected_ + ", found " + badParentFound_);
    return;
  }
  Error("missing (expected " + std::string(expected) + ")");
}

Field Field::Child(const nlohmann::json* value, std::string path, bool ofObject) const {
  Field child(value, std::move(path), file_, diag_);
  child.quiet_ = quiet_;
  if (badParentExpected_) {
    // An ancestor is already of the wrong kind: that stays the problem to report.
    child.badParentPathLength_ = badParentPathLength_;
    child.badParentExpected_ = badParentExpected_;
    child.badParentFound_ = badParentFound_;
  } else if (Exists() && !value) {
    // An object without the key, or an array that is too short, is of the right kind, so nothing
    // is recorded and the child is reported at its own path. The same goes for a null or absent
    // parent, which Exists() filters out above.
    if (ofObject ? !value_->is_object() : !value_->is_array()) {
      // A root of the wrong kind gives length 0, so its issue has an empty path like other
      // whole-file problems.
      child.badParentPathLength_ = path_.size();
      child.badParentExpected_ = ofObject ? "an object" : "an array";
      child.badParentFound_ = TypeName(value_);
    }
  }
  return child;
}

bool Field::Require(bool condition, std::string_view message) const {
  if (!condition) Error(message);
  return condition;
}

bool Field::AtLeast(double minimum) const {
  // Silent for a non-number, because the typed read that goes with this check already reports the
  // wrong type.
  if (!IsNumber()) return false;
  const double v = value_->get<double>();
  if (v < minimum) {
    std::ostringstream m;
    m << "must be at least " << minimum << " (is " << v << ")";
    Error(m.str());
    return false;
  }
  return true;
}

bool Field::ReadAtLeast(std::string_view key, float& value, double minimum) const {
  if (!Opt(key)) return false;
  const Field f = (*this)[key];
  const float read = f.Float(value);
  // Float has already reported a wrong type, so IsNumber only detects that the fallback came back.
  // `value` is written after both checks pass, which keeps the caller's default intact on failure.
  if (!f.IsNumber() || !f.AtLeast(minimum)) return false;
  value = read;
  return true;
}

bool Field::ReadAtLeast(std::string_view key, int& value, double minimum) const {
  if (!Opt(key)) return false;
  const Field f = (*this)[key];
  const int read = f.Int(value);
  if (!f.IsNumber() || !f.AtLeast(minimum)) return false;
  value = read;
  return true;
}

bool Field::ReadPositive(std::string_view key, float& value) const {
  if (!Opt(key)) return false;
  const Field f = (*this)[key];
  const float read = f.Float(value);
  if (!f.IsNumber() || !f.Positive()) return false;
  value = read;
  return true;
}

bool Field::Positive() const {
  if (!IsNumber()) return false;
  const double v = value_->get<double>();
  // Zero itself fails here, unlike AtLeast(0), which accepts it.
  if (v <= 0.0) {
    std::ostringstream m;
    m << "must be greater than 0 (is " << v << ")";
    Error(m.str());
    return false;
  }
  return true;
}

Field Field::operator[](std::string_view key) const {
  // The root has an empty path, so its members get no leading dot: "Enemies", not ".Enemies".
  std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  const nlohmann::json* child = nullptr;
  if (value_ && value_->is_object()) {
    auto it = value_->find(key);
    if (it != value_->end()) child = &*it;
  }
  return Child(child, std::move(path), /*ofObject=*/true);
}

Field Field::operator[](std::size_t index) const {
  std::string path = path_ + "[" + std::to_string(index) + "]";
  const nlohmann::json* child = nullptr;
  // The bounds test is needed because the JSON library's const index operator does not check; an
  // index past the end becomes an empty Field.
  if (value_ && value_->is_array() && index < value_->size()) child = &(*value_)[index];
  return Child(child, std::move(path), /*ofObject=*/false);
}

std::vector<Field> Field::Items(bool required) const {
  std::vector<Field> out;
  if (!Exists()) {
    if (required) Missing("an array");
    return out;
  }
  if (!value_->is_array()) {
    Error(std::string("expected an array, found ") + TypeName(value_));
    return out;
  }
  out.reserve(value_->size());
  // Null elements are kept as Fields that do not exist, so positions in the result match the array
  // indexes shown in the paths.
  for (std::size_t i = 0; i < value_->size(); ++i) out.push_back((*this)[i]);
  return out;
}

std::vector<std::pair<std::string, Field>> Field::Members(bool required) const {
  std::vector<std::pair<std::string, Field>> out;
  if (!Exists()) {
    if (required) Missing("an object");
    return out;
  }
  if (!value_->is_object()) {
    Error(std::string("expected an object, found ") + TypeName(value_));
    return out;
  }
  // nlohmann::json stores object members sorted by key, so they come out in that order rather than
  // in the order of the text.
  for (auto it = value_->begin(); it != value_->end(); ++it) out.emplace_back(it.key(), (*this)[it.key()]);
  return out;
}

// Limited to containers because the library's size() returns 1 for a string or number.
std::size_t Field::Size() const { return value_ && (value_->is_array() || value_->is_object()) ? value_->size() : 0; }

// An explicit null counts as absent, so the optional readers keep their default for it without a
// report.
bool Field::Opt(std::string_view key) const {
  if (!value_ || !value_->is_object()) return false;
  auto it = value_->find(key);
  return it != value_->end() && !it->is_null();
}

double Field::Double(double fallback) const {
  if (!Exists()) {
    Missing("a number");
    return fallback;
  }
  // Integers pass too, so 3 reads as 3.0; booleans and numeric strings do not.
  if (!value_->is_number()) {
    Error(std::string("expected a number, found ") + TypeName(value_));
    return fallback;
  }
  return value_->get<double>();
}

float Field::Float(float fallback) const { return static_cast<float>(Double(fallback)); }

int Field::Int(int fallback) const {
  if (!Exists()) {
    Missing("an integer");
    return fallback;
  }
  // The parser stores 5 as unsigned, -5 as signed and 5.0 as floating point. Unsigned must be
  // tested first, since is_number_integer() is true for it as well: 18446744073709551615 read as
  // int64 would become -1 and pass the range check.
  if (value_->is_number_unsigned()) {
    const auto u = value_->get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
    Error("expected a 32-bit integer, found " + value_->dump());
    return fallback;
  }
  if (value_->is_number_integer()) {
    const auto i = value_->get<std::int64_t>();
    if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return static_cast<int>(i);
    Error("expected a 32-bit integer, found " + value_->dump());
    return fallback;
  }
  if (value_->is_number_float()) {
    const double d = value_->get<double>();
    // Accepts whole numbers written as floats, so 1e3 gives 1000. 2.5 is reported as not an
    // integer, and 3e9 is whole but beyond 2147483647, so it gets the 32-bit message. The range
    // test must precede the cast, which is undefined for values that do not fit.
    const bool whole = std::isfinite(d) && d == std::floor(d);
    if (whole && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
      return static_cast<int>(d);
    Error((whole ? "expected a 32-bit integer, found " : "expected an integer, found ") + value_->dump());
    return fallback;
  }
  Error(std::string("expected an integer, found ") + TypeName(value_));
  return fallback;
}

bool Field::Bool(bool fallback) const {
  if (!Exists()) {
    Missing("true or false");
    return fallback;
  }
  // No conversion from numbers: 0 and 1 are reported as "an integer".
  if (!value_->is_boolean()) {
    Error(std::string("expected true or false, found ") + TypeName(value_));
    return fallback;
  }
  return value_->get<bool>();
}

// Enum relies on this to report a missing or wrongly typed value and adds only the unknown-name
// error itself.
std::string Field::String(std::string_view fallback) const {
  if (!Exists()) {
    Missing("a string");
    return std::string(fallback);
  }
  if (!value_->is_string()) {
    Error(std::string("expected a string, found ") + TypeName(value_));
    return std::string(fallback);
  }
  return value_->get<std::string>();
}

glm::vec2 Field::Vec2(glm::vec2 fallback) const {
  // Components are read as separate Fields, so in [1, "a"] only the second is reported, at its own
  // index, and only it falls back. An array of another length is rejected whole.
  if (IsArray() && value_->size() == 2) return {(*this)[0].Float(fallback.x), (*this)[1].Float(fallback.y)};
  if (IsObject()) return {(*this)["x"].Float(fallback.x), (*this)["y"].Float(fallback.y)};
  if (Exists()) {
    Error("expected [x, y]");
  } else {
    Missing("[x, y]");
  }
  return fallback;
}

glm::vec3 Field::Vec3(glm::vec3 fallback) const {
  if (IsArray() && value_->size() == 3)
    return {(*this)[0].Float(fallback.x), (*this)[1].Float(fallback.y), (*this)[2].Float(fallback.z)};
  // {"x": 1} keeps x and reports y and z as missing, each replaced by its own fallback component.
  if (IsObject())
    return {(*this)["x"].Float(fallback.x), (*this)["y"].Float(fallback.y), (*this)["z"].Float(fallback.z)};
  if (Exists()) {
    Error("expected [x, y, z]");
  } else {
    Missing("[x, y, z]");
  }
  return fallback;
}

glm::vec4 Field::Color(glm::vec4 fallback) const {
  if (IsString()) {
    const std::string s = value_->get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Alpha starts at 1, so a six-digit colour is opaque.
      float c[4] = {1, 1, 1, 1};
      bool ok = true;
      // Length 7 gives three digit pairs and length 9 gives four. In "#FF8000", i = 1 reads '8'
      // and '0' at positions 3 and 4: 8 * 16 + 0 = 128, or about 0.502 after division.
      for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        const int hi = HexDigit(s[1 + i * 2]);
        const int lo = HexDigit(s[2 + i * 2]);
        // The value computed from a -1 digit is meaningless, but a cleared `ok` keeps it from
        // being returned.
        if (hi < 0 || lo < 0) ok = false;
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) return {c[0], c[1], c[2], c[3]};
    }
    Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
    return fallback;
  }
  if (IsArray() && (value_->size() == 3 || value_->size() == 4)) {
    // Three elements give alpha 1 rather than fallback.a, which is used only when a fourth element
    // is present but unreadable.
    glm::vec4 c{(*this)[0].Float(fallback.r), (*this)[1].Float(fallback.g), (*this)[2].Float(fallback.b), 1.0f};
    if (value_->size() == 4) c.a = (*this)[3].Float(fallback.a);
    return c;
  }
  if (Exists()) {
    Error("expected a colour (\"#RRGGBB\" or [r, g, b, a])");
  } else {
    Missing("a colour");
  }
  return fallback;
}

std::vector<float> Field::Floats() const {
  std::vector<float> out;
  // The list itself is required, but a bad element is reported and becomes 0, so later elements
  // keep their positions. Ints and Strings work the same way, with 0 and an empty string.
  for (const Field& f : Items(true)) out.push_back(f.Float());
  return out;
}

std::vector<int> Field::Ints() const {
  std::vector<int> out;
  for (const Field& f : Items(true)) out.push_back(f.Int());
  return out;
}

std::vector<std::string> Field::Strings() const {
  std::vector<std::string> out;
  for (const Field& f : Items(true)) out.push_back(f.String());
  return out;
}

std::string Field::Join(const std::string_view* names, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) {
    if (i) s += ", ";
    s += names[i];
  }
  return s;
}

ContentDocument ContentDocument::Parse(std::string_view text, std::string displayName,
                                       ContentDiagnostics& diagnostics) {
  ContentDocument doc;
  *doc.name_ = std::move(displayName);
  doc.diag_ = &diagnostics;
  try {
    *doc.json_ = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
    // Reached only when parsing did not throw; otherwise it stays false and Root() hands out a
    // quiet, empty Field.
    doc.loaded_ = true;
  } catch (const nlohmann::json::parse_error& e) {
    // Translate the byte offset into a line and column a person can find.
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    // e.what() is "[json.exception.parse_error.101] parse error at line 1, column 10: <message>";
    // the message itself may contain ": " ("...; last read: 'tru}'"), so cut at the first one.
    std::string what = e.what();
    const std::size_t prefix = what.find("parse error");
    const std::size_t colon = what.find(": ", prefix == std::string::npos ? 0 : prefix);
    // Without a ": " the library's whole text is kept.
    if (colon != std::string::npos) what = what.substr(colon + 2);
    diagnostics.Error(
        *doc.name_, "",
        "syntax error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what);
  }
  return doc;
}

ContentDocument ContentDocument::Load(const std::string& path, ContentDiagnostics& diagnostics,
                                      std::string displayName) {
  if (displayName.empty()) displayName = path;
  // Binary mode leaves line endings untranslated, so the parser sees the file's exact bytes.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ContentDocument doc;
    *doc.name_ = displayName;
    doc.diag_ = &diagnostics;
    diagnostics.Error(displayName, "", "cannot open the file");
    return doc;
  }
  std::ostringstream ss;
  // An empty file yields an empty string here, which Parse then reports as a syntax error.
  ss << in.rdbuf();
  return Parse(ss.str(), std::move(displayName), diagnostics);
}

}  // namespace engine::content
