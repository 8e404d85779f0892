/*
 * Turns an argument list into option values, positional words and error messages, checked against
 * options declared beforehand. Declarations fill the spec list, Parse walks the arguments once
 * against it, and the getters then search the stored name and value pairs. The numeric getters
 * convert only when called and add their own messages to the same error list, so Errors() is
 * complete only after the last of them has run.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <sstream>

namespace engine {

CommandLine::CommandLine(int argc, const char* const* argv) {
  if (argc > 0) program_ = argv[0];
  for (int i = 1; i < argc; ++i) args_.emplace_back(argv[i]);
}

// The list holds arguments only, without a program name in front, so its first element is parsed
// like the rest.
CommandLine::CommandLine(std::vector<std::string> args) : program_("program"), args_(std::move(args)) {}

CommandLine& CommandLine::Option(std::string name, std::string help) {
  specs_.push_back({std::move(name), std::move(help), true});
  return *this;
}

CommandLine& CommandLine::Flag(std::string name, std::string help) {
  specs_.push_back({std::move(name), std::move(help), false});
  return *this;
}

// The first match wins when a name is declared twice. The pointer goes into specs_, so it holds
// only until the next declaration.
const CommandLine::Spec* CommandLine::Find(std::string_view name) const {
  for (const Spec& s : specs_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

bool CommandLine::Parse() {
  // Starting empty lets Parse run again without doubling results; it also drops messages left by
  // earlier numeric getters.
  values_.clear();
  positional_.clear();
  errors_.clear();
  for (std::size_t i = 0; i < args_.size(); ++i) {
    const std::string& a = args_[i];
    // A lone "--" and single-dash words such as "-x" fail this test and become positional.
    if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      std::string name = a.substr(2);
      std::optional<std::string> inlineValue;
      // Splits at the first '=' only: "--a=b=c" gives "a" the value "b=c", and "--a=" gives an
      // empty value, which still counts as given.
      if (auto eq = name.find('='); eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
      const Spec* declared = Find(name);
      if (!declared) {
        errors_.push_back("unknown option --" + name);
        // Whether an unknown option takes a value can't be told, so the word after it is parsed on
        // its own.
        continue;
      }
      if (!declared->takesValue) {
        if (inlineValue) errors_.push_back("--" + name + " takes no value");
        // Stored even after the error above, so Has() still sees the flag.
        values_.emplace_back(name, "");
        continue;
      }
      if (inlineValue) {
        values_.emplace_back(name, *inlineValue);
      } else if (i + 1 < args_.size()) {
        // The next argument is taken whatever it looks like, so "--min -5" works and "--out
        // --fast" gives "out" the value "--fast". The increment keeps it from being parsed again.
        values_.emplace_back(name, args_[++i]);
      } else {
        errors_.push_back("--" + name + " needs a value");
      }
    } else {
      positional_.push_back(a);
    }
  }
  return errors_.empty();
}

bool CommandLine::Has(std::string_view name) const {
  for (const auto& v : values_) {
    if (v.first == name) return true;
  }
  return false;
}

// A flag that was given yields an empty string, not nullopt.
std::optional<std::string> CommandLine::Get(std::string_view name) const {
  std::optional<std::string> found;
  for (const auto& v : values_) {
    if (v.first == name) found = v.second;  // the last one wins
  }
  return found;
}

std::string CommandLine::Get(std::string_view name, std::string_view fallback) const {
  auto v = Get(name);
  return v ? *v : std::string(fallback);
}

namespace {

// Plain decimal: an optional sign, digits with an optional fraction, an optional exponent. No
// hexadecimal ("0x10"), no "inf" or "nan", no spaces: what a person types as a number.
bool IsDecimal(std::string_view v) {
  std::size_t i = 0;
  if (i < v.size() && (v[i] == '-' || v[i] == '+')) ++i;
  // Counts digits on both sides of the point, so "5." and ".5" pass while "." fails.
  std::size_t digits = 0;
  while (i < v.size() && v[i] >= '0' && v[i] <= '9') ++i, ++digits;
  if (i < v.size() && v[i] == '.') {
    ++i;
    while (i < v.size() && v[i] >= '0' && v[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < v.size() && (v[i] == 'e' || v[i] == 'E')) {
    ++i;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) ++i;
    std::size_t exponent = 0;
    while (i < v.size() && v[i] >= '0' && v[i] <= '9') ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == v.size();
}

bool IsWholeDecimal(std::string_view v) {
  std::size_t i = v.size() > 0 && v[0] == '-' ? 1 : 0;
  // Catches both the empty string and a lone "-".
  if (i == v.size()) return false;
  for (; i < v.size(); ++i) {
    if (v[i] < '0' || v[i] > '9') return false;
  }
  return true;
}

template <class T>
std::string Text(T n) {
  std::ostringstream s;
  s << n;
  return s.str();
}

}  // namespace

std::optional<double> CommandLine::GetNumber(std::string_view name, double min, double max) {
  auto v = Get(name);
  if (!v) return std::nullopt;
  const std::string option = "--" + std::string(name);
  // Also rules out an empty value, so reading the first character below is valid.
  if (!IsDecimal(*v)) {
    errors_.push_back(option + ": expected a number, got \"" + *v + "\"");
    return std::nullopt;
  }
  // from_chars takes no leading '+'.
  const char* first = v->data() + ((*v)[0] == '+' ? 1 : 0);
  double d = 0.0;
  const auto [ptr, ec] = std::from_chars(first, v->data() + v->size(), d);
  // "1e999" is well formed but doesn't fit a double; it gets the same range message as a value
  // outside [min, max].
  if (ec == std::errc::result_out_of_range || (ec == std::errc() && (d < min || d > max))) {
    errors_.push_back(option + ": expected a number from " + Text(min) + " to " + Text(max) + ", got \"" + *v + "\"");
    return std::nullopt;
  }
  if (ec != std::errc() || ptr != v->data() + v->size()) {
    errors_.push_back(option + ": expected a number, got \"" + *v + "\"");
    return std::nullopt;
  }
  return d;
}

std::optional<long long> CommandLine::GetInteger(std::string_view name, long long min, long long max) {
  auto v = Get(name);
  if (!v) return std::nullopt;
  const std::string option = "--" + std::string(name);
  // A leading '+' fails here, so unlike GetNumber there is no sign to skip before from_chars.
  if (!IsWholeDecimal(*v)) {
    errors_.push_back(option + ": expected a whole number, got \"" + *v + "\"");
    return std::nullopt;
  }
  long long n = 0;
  const auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
  if (ec == std::errc::result_out_of_range || (ec == std::errc() && (n < min || n > max))) {
    errors_.push_back(option + ": expected a whole number from " + Text(min) + " to " + Text(max) + ", got \"" + *v +
                      "\"");
    return std::nullopt;
  }
  if (ec != std::errc() || ptr != v->data() + v->size()) {
    errors_.push_back(option + ": expected a whole number, got \"" + *v + "\"");
    return std::nullopt;
  }
  return n;
}

std::string CommandLine::Usage() const {
  std::string out;
  for (const Spec& s : specs_) {
    std::string left = "  --" + s.name + (s.takesValue ? " VALUE" : "");
    // Pads to 28 columns so the help texts line up; a longer left part is kept whole and pushes
    // its help to the right.
    if (left.size() < 28) left.resize(28, ' ');
    out += left + " " + s.help + "\n";
  }
  return out;
}

}  // namespace engine
