#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A small command-line reader for the game's executables: a subcommand, `--name value` and
// `--name=value` options, `--flag` switches and positional arguments. Every problem is kept with
// a message a person can act on; the caller prints them and exits with code 2.
class CommandLine {
 public:
  CommandLine(int argc, const char* const* argv);
  explicit CommandLine(std::vector<std::string> args);

  // Declares what is accepted; call before reading. Unknown options are errors.
  CommandLine& Option(std::string name, std::string help);  // takes a value
  CommandLine& Flag(std::string name, std::string help);    // takes none

  // Parses the arguments after the program name. Returns false when something is wrong.
  bool Parse();

  const std::string& Program() const { return program_; }
  const std::vector<std::string>& Positional() const { return positional_; }
  bool Has(std::string_view name) const;
  std::optional<std::string> Get(std::string_view name) const;
  std::string Get(std::string_view name, std::string_view fallback) const;
  // Numeric options, in plain decimal ("12", "2.5", "1e3"; not "0x10", "inf" or " 5"), within
  // [min, max]: any other value is an error (kept in Errors()) and gives none.
  std::optional<double> GetNumber(std::string_view name, double min = std::numeric_limits<double>::lowest(),
                                  double max = std::numeric_limits<double>::max());
  std::optional<long long> GetInteger(std::string_view name, long long min = std::numeric_limits<long long>::min(),
                                      long long max = std::numeric_limits<long long>::max());

  const std::vector<std::string>& Errors() const { return errors_; }
  std::string Usage() const;

 private:
  struct Spec {
    std::string name;
    std::string help;
    bool takesValue;
  };
  const Spec* Find(std::string_view name) const;

  std::string program_;
  std::vector<std::string> args_;
  std::vector<Spec> specs_;
  std::vector<std::pair<std::string, std::string>> values_;
  std::vector<std::string> positional_;
  std::vector<std::string> errors_;
};

}  // namespace engine
