/*
 * Reads JSON text into a document and gives typed access to its values, sending each problem to
 * the diagnostics with its file and path instead of throwing. Loading reads a regular file of
 * limited size, parses it with bounded nesting and marks the document loaded only on full success.
 * Fields then walk the tree: a lookup that finds nothing still yields a field with a path, so
 * chained lookups need no checks and the error appears when a value is read. Readers return the
 * caller's fallback after a problem, so loading can go on and collect more.
 */
#include "engine/content/Field.h"

#include "engine/storage/SafeFile.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>

namespace engine::content {

namespace {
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

// When an ancestor has the wrong kind, the error goes to that ancestor. If "enemies[3]" holds a
// string, reading its "speed" reports "enemies[3]: expected an object, found a string". A child's
// path extends its parent's, so the stored length is enough to cut the ancestor's path out of this
// one.
void Field::Missing(std::string_view expected) const {
  if (badParentExpected_ && diag_ && !quiet_) {
    diag_->Error(file_ ? *file_ : std::string(), path_.substr(0, badParentPathLength_),
                 std::string("expected ") + badParentExpected_ + ", found " + badParentFound_);
    return;
  }
  Error("missing (expected " + std::string(expected) + ")");
}

// Makes the field for a lookup result, where a null `value` means nothing was found. It passes on
// the quiet flag and any wrong-kind ancestor, so both reach lookups of any depth.
Field Field::Child(const nlohmann::json* value, std::string path, bool ofObject) const {
  Field child(value, std::move(path), file_, diag_);
  child.quiet_ = quiet_;
  if (badParentExpected_) {
    // An ancestor is already of the wrong kind: that stays the problem to report.
    child.badParentPathLength_ = badParentPathLength_;
    child.badParentExpected_ = badParentExpected_;
    child.badParentFound_ = badParentFound_;
  } else if (Exists() && !value) {
    // A missing key in a real object is an ordinary missing value; only a parent of the wrong kind
    // is recorded as the cause.
    if (ofObject ? !value_->is_object() : !value_->is_array()) {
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

// Returns false without a message for a value that is not a number, since the typed reader is the
// one that reports that.
bool Field::AtLeast(double minimum) const {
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

// Optional setting: an absent or null key leaves `value` alone and reports nothing. The current
// value serves as the fallback and is replaced only after the checks, so a number below the
// minimum is reported and the old setting stays.
bool Field::ReadAtLeast(std::string_view key, float& value, double minimum) const {
  if (!Opt(key)) return false;
  const Field f = (*this)[key];
  const float read = f.Float(value);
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
  if (v <= 0.0) {
    std::ostringstream m;
    m << "must be greater than 0 (is " << v << ")";
    Error(m.str());
    return false;
  }
  return true;
}

Field Field::operator[](std::string_view key) const {
  // The root has an empty path, so its members get no leading dot: "levels", then "levels[1]",
  // then "levels[1].name".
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
  // The index is checked first because nlohmann's const element access does not check it.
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
  // Going through the index operator gives each item its own path, so an error names the exact
  // element.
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
  // The JSON object is a sorted map, so members come in key order, not in the order of the file.
  for (auto it = value_->begin(); it != value_->end(); ++it) out.emplace_back(it.key(), (*this)[it.key()]);
  return out;
}

std::size_t Field::Size() const { return value_ && (value_->is_array() || value_->is_object()) ? value_->size() : 0; }

// A key set to null counts as absent, which lets content switch an optional setting back to its
// default.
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
  if (!value_->is_number()) {
    Error(std::string("expected a number, found ") + TypeName(value_));
    return fallback;
  }
  return value_->get<double>();
}

float Field::Float(float fallback) const {
  const double d = Double(fallback);
  // JSON numbers are doubles, and converting one beyond the float range is undefined. 1e39 exceeds
  // the float maximum of about 3.4e38, so it is reported and the fallback returned.
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    std::ostringstream m;
    m << "number out of range for a 32-bit float (is " << d << ")";
    Error(m.str());
    return fallback;
  }
  return static_cast<float>(d);
}

int Field::Int(int fallback) const {
  if (!Exists()) {
    Missing("an integer");
    return fallback;
  }
  // Unsigned must be tested first, because the library's integer test is true for unsigned values
  // as well. The parser stores literals without a minus sign as unsigned, so 3000000000 lands here
  // and is refused as above 2147483647.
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
    // Whole numbers written as decimals are accepted: 3.0 reads as 3. 2.5 is refused as no
    // integer, and 1e10 as a whole number outside 32 bits. The range is tested before the cast,
    // which would otherwise be undefined.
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
  if (!value_->is_boolean()) {
    Error(std::string("expected true or false, found ") + TypeName(value_));
    return fallback;
  }
  return value_->get<bool>();
}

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
  // Each component reports its own problem and falls back alone, so one bad entry leaves the other
  // usable. An array of another length falls through to the error below.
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
      // Starts opaque white, so the six-digit form keeps alpha 1. "#FF8000" has three digit pairs
      // and gives 1, 128/255 (about 0.502) and 0.
      float c[4] = {1, 1, 1, 1};
      bool ok = true;
      for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        const int hi = HexDigit(s[1 + i * 2]);
        const int lo = HexDigit(s[2 + i * 2]);
        // A bad digit does not end the loop; the value computed from it is discarded because `ok`
        // is then false.
        if (hi < 0 || lo < 0) ok = false;
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) return {c[0], c[1], c[2], c[3]};
    }
    Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
    return fallback;
  }
  if (IsArray() && (value_->size() == 3 || value_->size() == 4)) {
    // Array components are taken as they are, neither divided by 255 nor clamped. Three numbers
    // mean opaque, whatever alpha the fallback has.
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
  // A bad element is reported and still adds the reader's default, so later elements keep their
  // positions.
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

namespace {

// Builds the document as nlohmann's own parser does, but keeps a parse error with its position
// instead of throwing: a number too large for a double ("1e999") is then a located error like
// any syntax error. Nesting is bounded, so no reader of the document recurses without end.
class DocumentBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
  using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;

 public:
  explicit DocumentBuilder(nlohmann::json& document) : Base(document, /*allow_exceptions=*/false) {}

  bool start_object(std::size_t n) { return Deeper() && Base::start_object(n); }
  bool end_object() {
    // Each closing bracket undoes one opening, so the count is the current nesting and not the
    // number of containers seen.
    --depth_;
    return Base::end_object();
  }
  bool start_array(std::size_t n) { return Deeper() && Base::start_array(n); }
  bool end_array() {
    --depth_;
    return Base::end_array();
  }
  // A template because the parser passes different exception types: syntax errors and numbers out
  // of range. The details are copied out since the exception does not outlive the call, and
  // returning false ends the parse.
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& lastToken, const Exception& ex) {
    failed_ = true;
    position_ = position;
    token_ = lastToken;
    id_ = ex.id;
    what_ = ex.what();
    return false;
  }

  bool Failed() const { return failed_; }
  bool TooDeep() const { return tooDeep_; }
  std::size_t Position() const { return position_; }
  const std::string& Token() const { return token_; }
  int Id() const { return id_; }
  const std::string& What() const { return what_; }

 private:
  bool Deeper() {
    // Counting comes before the comparison, so exactly kMaxDepth levels are allowed and the next
    // bracket is refused. Stopping this way raises no parse error, which is why a separate flag
    // records it.
    if (++depth_ <= ContentDocument::kMaxDepth) return true;
    tooDeep_ = true;
    return false;
  }

  std::size_t depth_ = 0;
  bool failed_ = false;
  bool tooDeep_ = false;
  std::size_t position_ = 0;
  std::string token_;
  int id_ = 0;
  std::string what_;
};

// Line and column (1-based) of byte `offset` of `text`.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

// Offset of the bracket that opens one level more than `maxDepth`, skipping strings and
// comments; the document is known to nest that deep.
std::size_t TooDeepAt(std::string_view text, std::size_t maxDepth) {
  std::size_t depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      // Brackets inside a string are not nesting. A backslash skips the next character too, so an
      // escaped quote does not end the string; the loop stops on the closing quote.
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\') ++i;
      }
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const std::size_t end = text.find("*/", i + 2);
      // Lands on the comment's final slash, which the outer loop then steps over.
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      if (depth > 0) --depth;
    }
  }
  return text.size();
}

}  // namespace

ContentDocument ContentDocument::Parse(std::string_view text, std::string displayName,
                                       ContentDiagnostics& diagnostics) {
  ContentDocument doc;
  *doc.name_ = std::move(displayName);
  doc.diag_ = &diagnostics;
  // The builder writes straight into the document's JSON, so a parse that stops midway leaves a
  // partial tree there; it is reset below before the error is reported.
  DocumentBuilder builder(*doc.json_);
  const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                                            /*strict=*/true, /*ignore_comments=*/true);
  if (ok && !builder.Failed() && !builder.TooDeep()) {
    doc.loaded_ = true;
    return doc;
  }
  *doc.json_ = nlohmann::json();
  if (builder.TooDeep()) {
    // The builder gets no position when a container opens, so the text is scanned again to find
    // the bracket that went too deep.
    const auto [line, column] = LineAndColumn(text, TooDeepAt(text, kMaxDepth));
    diagnostics.Error(*doc.name_, "",
                      "nested deeper than " + std::to_string(kMaxDepth) + " levels at line " + std::to_string(line) +
                          ", column " + std::to_string(column));
    return doc;
  }
  // The position is one past the last character the parser read: the end of the offending token.
  const std::size_t end = builder.Position();
  const auto [line, column] = LineAndColumn(text, end > 0 ? end - 1 : 0);
  const std::string at = "at line " + std::to_string(line) + ", column " + std::to_string(column);
  // This is the library's id for a number that does not fit a double, such as 1e999. It is no
  // syntax error, so it gets its own wording with the token shown.
  if (builder.Id() == 406) {
    diagnostics.Error(*doc.name_, "",
                      "number out of range " + at + ": " + ContentDiagnostics::Excerpt(builder.Token()) +
                          " is too large for a number");
    return doc;
  }
  // what() is "[json.exception.parse_error.101] parse error at line 1, column 10: <message>";
  // the message itself may contain ": " ("...; last read: 'tru}'"), so cut at the first one.
  std::string what = builder.What();
  const std::size_t prefix = what.find("parse error");
  // The search starts at "parse error" and not at the front of the text. If no separator is found,
  // the message is kept whole.
  const std::size_t colon = what.find(": ", prefix == std::string::npos ? 0 : prefix);
  if (colon != std::string::npos) what = what.substr(colon + 2);
  const std::size_t lastRead = what.find("; last read: '");
  if (lastRead != std::string::npos) {
    // The token read last can be a whole unterminated string.
    const std::size_t from = lastRead + 14;
    // Searched from the end because the token may itself contain single quotes. The 14 above is
    // the length of the marker with its opening quote, so the range covers just the token.
    const std::size_t to = what.rfind('\'');
    if (to != std::string::npos && to > from)
      what = what.substr(0, from) + ContentDiagnostics::Excerpt(std::string_view(what).substr(from, to - from)) + "'";
  }
  diagnostics.Error(*doc.name_, "", "syntax error " + at + ": " + what);
  return doc;
}

ContentDocument ContentDocument::Load(const std::string& path, ContentDiagnostics& diagnostics,
                                      std::string displayName) {
  return LoadFile(path, diagnostics, std::move(displayName), {});
}

ContentDocument ContentDocument::LoadFile(const std::string& path, ContentDiagnostics& diagnostics,
                                          std::string displayName, const std::string& namedAt) {
  // Done before reading, so both the failure message and the parsed document have a name to show.
  if (displayName.empty()) displayName = path;
  std::string text, error;
  if (!SafeFile::ReadRegular(path, kMaxFileBytes, text, error)) {
    ContentDocument doc;
    *doc.name_ = displayName;
    doc.diag_ = &diagnostics;
    // The reader returns text, not a code, so it is compared with the system's own wording.
    // ENOTDIR counts as missing too: a folder in the path is then really a file. Both get the
    // short message with no system text.
    const bool missing = error == std::strerror(ENOENT) || error == std::strerror(ENOTDIR);
    std::string message = "cannot open the file";
    // A reason beginning with "is " describes what was found at the path, so it is joined on as a
    // sentence.
    if (error.rfind("is ", 0) == 0) {
      message = "cannot read the file: it " + error;  // "it is a FIFO, not a regular file"
    } else if (!missing) {
      message += ": " + error;
    }
    // Added only for files named by other content, where the mistake is often in the list and not
    // in the file.
    if (!namedAt.empty()) message += " (named at " + namedAt + ")";
    diagnostics.Error(displayName, "", message);
    return doc;
  }
  return Parse(text, std::move(displayName), diagnostics);
}

}  // namespace engine::content
