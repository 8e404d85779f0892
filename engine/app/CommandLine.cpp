/*
 * Checks raw arguments against a table of declared names and sorts them into name/value pairs,
 * positional arguments and error messages. Option and Flag must fill the table before Parse walks
 * the arguments, and the lookups then search the pairs it stored. The numeric readers convert on
 * demand and append to the same error list, so errors can still appear after Parse has returned
 * true.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace engine {

CommandLine::CommandLine(int argc, const char* const* argv) {
  if (argc > 0) program_ = argv[0];
  for (int i = 1; i < argc; ++i) args_.emplace_back(argv[i]);
}

CommandLine::CommandLine(std::vector<std::string> args) : program_("program"), args_(std::move(args)) {}

CommandLine& CommandLine::Option(std::string name, std::string help) {
  specs_.push_back({std::move(name), std::move(help), true});
  return *this;
}

CommandLine& CommandLine::Flag(std::string name, std::string help) {
  specs_.push_back({std::move(name), std::move(help), false});
  return *this;
}

const CommandLine::Spec* CommandLine::Find(std::string_view name) const {
  for (const Spec& s : specs_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

// Clears earlier results first, so a second call starts afresh from the same arguments. It carries
// on after an error, so one run collects every problem.
bool CommandLine::Parse() {
  values_.clear();
  positional_.clear();
  errors_.clear();
  for (std::size_t i = 0; i < args_.size(); ++i) {
    const std::string& a = args_[i];
    // A bare "--" is too short to match and becomes a positional argument, as does a single-dash
    // word such as "-v".
    if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      std::string name = a.substr(2);
      std::optional<std::string> inlineValue;
      // Splits at the first '=' only: "--set=a=b" gives the name "set" and the value "a=b".
      if (auto eq = name.find('='); eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
      const Spec* declared = Find(name);
      if (!declared) {
        errors_.push_back("unknown option --" + name);
        // The following word is not skipped, so in "--typo 5" the 5 ends up among the positionals.
        continue;
      }
      if (!declared->takesValue) {
        if (inlineValue) errors_.push_back("--" + name + " takes no value");
        // Stored with an empty value so that Has finds the flag.
        values_.emplace_back(name, "");
        continue;
      }
      if (inlineValue) {
        values_.emplace_back(name, *inlineValue);
      } else if (i + 1 < args_.size()) {
        // The next argument is taken whatever it looks like, which lets "--offset -3" work; the
        // increment keeps the loop from reading it twice.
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

std::optional<double> CommandLine::GetNumber(std::string_view name) {
  auto v = Get(name);
  if (!v) return std::nullopt;
  char* end = nullptr;
  const double d = std::strtod(v->c_str(), &end);
  // strtod stops at the first character it cannot use, so "12px" ends before the p and is refused.
  // An empty value needs its own test, because there the end pointer also equals the end of the
  // text.
  if (v->empty() || end != v->c_str() + v->size()) {
    errors_.push_back("--" + std::string(name) + ": expected a number, got \"" + *v + "\"");
    return std::nullopt;
  }
  return d;
}

std::optional<long long> CommandLine::GetInteger(std::string_view name) {
  auto v = Get(name);
  if (!v) return std::nullopt;
  long long n = 0;
  auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
  // from_chars reports overflow through ec and leaves ptr at the first unused character, so "7.5"
  // is refused as well.
  if (v->empty() || ec != std::errc() || ptr != v->data() + v->size()) {
    errors_.push_back("--" + std::string(name) + ": expected a whole number, got \"" + *v + "\"");
    return std::nullopt;
  }
  return n;
}

std::string CommandLine::Usage() const {
  std::string out;
  for (const Spec& s : specs_) {
    std::string left = "  --" + s.name + (s.takesValue ? " VALUE" : "");
    // Pads short entries so the help texts line up; a longer one is kept whole and pushes its help
    // to the right.
    if (left.size() < 28) left.resize(28, ' ');
    out += left + " " + s.help + "\n";
  }
  return out;
}

}  // namespace engine
