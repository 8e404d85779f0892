/*
 * Keeps a recording as sparse lists of changed frames and commands, and turns it into line-based
 * text and back. FormatMeta, FormatRecord and FormatEnd each build a single line; ToText joins
 * them, and InputRecorder calls them directly to write a run as it happens. Parse goes the other
 * way: it carries one running frame from record to record and fills the recording through Add,
 * AddCommand, SetMeta and SetLength. Entries and commands stay sorted by step, which the binary
 * searches in FrameAt and CommandsAt and the merge in ToText rely on.
 */
#include "engine/input/InputRecording.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/storage/SafeFile.h"

namespace engine {

namespace {

// to_chars ignores the locale, so the decimal separator is a point and can't be mistaken for the
// comma between x and y. The shortest form of a float fits easily in the buffer, so the error code
// needs no check.
void AppendFloat(std::string& out, float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

void AppendVec(std::string& out, glm::vec2 v) {
  AppendFloat(out, v.x);
  out += ',';
  AppendFloat(out, v.y);
}

// Names come out in bit order, so the same set of keys gives the same text however it was pressed:
// bits 0 and 11 give "Escape+W". Bits from kKeyCount up are not written.
void AppendKeys(std::string& out, std::uint64_t keys) {
  bool first = true;
  for (int i = 0; i < kKeyCount; ++i) {
    if ((keys & (std::uint64_t{1} << i)) == 0) continue;
    if (!first) out += '+';
    out += KeyName(static_cast<Key>(i));
    first = false;
  }
}

// Dropping a trailing '\r' lets files with Windows line ends parse too.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The tokens are views into `s` and live only as long as its text. Runs of blanks give no empty
// tokens, so a trimmed, non-empty line yields at least one token; Parse relies on that when it
// calls tokens.front().
std::vector<std::string_view> SplitSpaces(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// The whole token must be a number: "12x" stops at the 'x' and fails the pointer check, and a
// value too large for 64 bits fails the error check. `out` may have been written even when the
// result is false, as with "-3".
bool ParseStep(std::string_view s, std::int64_t& out) {
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0;
}

bool ParseFloat(std::string_view s, float& out) {
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars also accepts "inf" and "nan", hence the finite check.
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// Splits at the first comma, so "1,2,3" fails: the second number would be "2,3", which isn't read
// to its end. x may already be changed when y fails; Parse gives up the whole recording then, so
// the half-written vector isn't used.
bool ParseVec(std::string_view s, glm::vec2& out) {
  const std::size_t comma = s.find(',');
  if (comma == std::string_view::npos) return false;
  return ParseFloat(s.substr(0, comma), out.x) && ParseFloat(s.substr(comma + 1), out.y);
}

bool ParseBool(std::string_view s, bool& out) {
  if (s == "0" || s == "1") {
    out = s == "1";
    return true;
  }
  return false;
}

}  // namespace

// The narrow character set keeps '=' and blanks out of keys, since FormatMeta writes them
// unencoded and Parse splits the line at those characters.
bool InputRecording::ValidMetaKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string InputRecording::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Where char is signed, bytes from 0x80 up would be negative and the shift below would index
    // outside kHex.
    const auto c = static_cast<unsigned char>(ch);
    // Encoding blanks and newlines keeps a value within one token on one line, and encoding '%'
    // keeps decoding unambiguous: "a b%" becomes "a%20b%25".
    if (c <= ' ' || c >= 0x7f || c == '%') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

// Accepts hex digits in either case, although PercentEncode writes capitals. Characters outside an
// escape are copied as they are.
std::optional<std::string> InputRecording::PercentDecode(std::string_view text) {
  const auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must exist: for "%4" i is 0 and the size is 2, so the escape is cut short and
    // refused.
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = hex(text[i + 1]), lo = hex(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    // Skips the two digits; the loop's own increment skips the '%'.
    i += 2;
  }
  return out;
}

void InputRecording::AddCommand(std::int64_t step, std::string text) {
  // A negative step, or one before the last command's, is ignored without notice, which keeps the
  // list sorted. An equal step is accepted, so a step can hold several commands.
  if (step < 0 || (!commands_.empty() && step < commands_.back().step)) return;
  commands_.push_back({step, std::move(text)});
  length_ = std::max(length_, step + 1);
}

// The views point into the stored commands, so they must not be used after the recording is
// changed or destroyed. lower_bound finds the first command of the step, and the loop takes its
// neighbours with the same step.
std::vector<std::string_view> InputRecording::CommandsAt(std::int64_t step) const {
  std::vector<std::string_view> out;
  auto it = std::lower_bound(commands_.begin(), commands_.end(), step,
                             [](const Command& c, std::int64_t s) { return c.step < s; });
  for (; it != commands_.end() && it->step == step; ++it) out.push_back(it->text);
  return out;
}

void InputRecording::SetMeta(std::string_view key, std::string_view value) {
  for (auto& [k, v] : meta_) {
    if (k == key) {
      // A replaced value keeps its key's place, so the order of the meta lines in ToText doesn't
      // change.
      v = value;
      return;
    }
  }
  meta_.emplace_back(std::string(key), std::string(value));
}

std::optional<std::string> InputRecording::Meta(std::string_view key) const {
  for (const auto& [k, v] : meta_) {
    if (k == key) return v;
  }
  return std::nullopt;
}

// Steps that don't come after the last entry are ignored. An unchanged frame adds no entry but
// still extends the length: the same frame added at steps 0, 1 and 2 leaves one entry and a length
// of 3.
void InputRecording::Add(std::int64_t step, const InputFrame& frame) {
  if (step < 0 || (!entries_.empty() && step <= entries_.back().step)) return;
  const InputFrame before = entries_.empty() ? InputFrame{} : entries_.back().frame;
  // The first entry is always kept so the recording states the screen size it was made on.
  if (entries_.empty() || !(frame == before)) entries_.push_back({step, frame});
  length_ = std::max(length_, step + 1);
}

void InputRecording::SetLength(std::int64_t steps) {
  // The length can't drop below the last entry: with that entry at step 57, SetLength(10) gives
  // 58.
  const std::int64_t minimum = entries_.empty() ? 0 : entries_.back().step + 1;
  length_ = std::max(steps, minimum);
}

// Finds the first entry after `step` and steps back to the one in force. With entries at 0, 42 and
// 57, step 50 finds 57 and returns the frame of 42. Steps past the end get the last frame.
InputFrame InputRecording::FrameAt(std::int64_t step) const {
  auto it = std::upper_bound(entries_.begin(), entries_.end(), step,
                             [](std::int64_t s, const Entry& e) { return s < e.step; });
  if (it == entries_.begin()) return InputFrame{};
  return std::prev(it)->frame;
}

std::string InputRecording::FormatRecord(std::int64_t step, const InputFrame* previous, const InputFrame& frame,
                                         const std::vector<std::string>& commands) {
  std::string fields;
  // Each field brings its own leading space, so the step number can simply be put in front at the
  // end, and empty `fields` means nothing changed.
  const auto add = [&](const char* name) {
    fields += ' ';
    fields += name;
    fields += '=';
  };
  if (!previous || previous->screenSize != frame.screenSize) {
    add("screen");
    AppendVec(fields, frame.screenSize);
  }
  if (!previous || previous->pointer.position != frame.pointer.position) {
    add("pointer");
    AppendVec(fields, frame.pointer.position);
  }
  if (!previous || previous->pointer.down != frame.pointer.down) {
    add("down");
    fields += frame.pointer.down ? '1' : '0';
  }
  if (!previous || previous->pointer.present != frame.pointer.present) {
    add("present");
    fields += frame.pointer.present ? '1' : '0';
  }
  if (!previous || previous->keys != frame.keys) {
    add("keys");
    AppendKeys(fields, frame.keys);
  }
  if (!previous || previous->stick != frame.stick) {
    add("stick");
    AppendVec(fields, frame.stick);
  }
  for (const std::string& command : commands) {
    add("command");
    fields += PercentEncode(command);
  }
  if (fields.empty()) return {};
  return std::to_string(step) + fields;
}

std::string InputRecording::FormatMeta(std::string_view key, std::string_view value) {
  return "meta " + std::string(key) + "=" + PercentEncode(value);
}

std::string InputRecording::FormatEnd(std::int64_t length) { return "end " + std::to_string(length); }

std::string InputRecording::ToText() const {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [key, value] : meta_) {
    out += FormatMeta(key, value);
    out += '\n';
  }
  // Frames and commands merged by step: a step's commands ride on its frame's line.
  const InputFrame* previous = nullptr;
  std::size_t e = 0, c = 0;
  while (e < entries_.size() || c < commands_.size()) {
    // The next line belongs to the smaller of the two next steps; a list that has run out counts
    // as INT64_MAX so the other one wins. Entries at 0 and 42 with commands at 42 and 120 give
    // lines for 0, 42 and 120.
    const std::int64_t step = std::min(e < entries_.size() ? entries_[e].step : INT64_MAX,
                                       c < commands_.size() ? commands_[c].step : INT64_MAX);
    std::vector<std::string> commands;
    for (; c < commands_.size() && commands_[c].step == step; ++c) commands.push_back(commands_[c].text);
    std::string line;
    if (e < entries_.size() && entries_[e].step == step) {
      line = FormatRecord(step, previous, entries_[e].frame, commands);
      // Points into entries_, which doesn't change during this call, so the pointer stays valid
      // for the next record.
      previous = &entries_[e].frame;
      ++e;
    } else {
      // Only commands: compared with itself the frame names no field.
      const InputFrame same = previous ? *previous : InputFrame{};
      line = FormatRecord(step, &same, same, commands);
    }
    if (!line.empty()) {
      out += line;
      out += '\n';
    }
  }
  out += FormatEnd(length_);
  out += '\n';
  return out;
}

bool InputRecording::Save(const std::string& path, std::string* error) const {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file << ToText();
  if (!file) {
    if (error) *error = path + ": cannot write the file";
    return false;
  }
  return true;
}

// Reads line by line and stops at the first error, returning nothing rather than a partial
// recording. `frame` persists across records, so a field that a record leaves out keeps its
// earlier value. lastStep is -1 until the first record, which lets step 0 pass the ordering check
// and shows whether meta lines are still allowed.
std::optional<InputRecording> InputRecording::Parse(std::string_view text, std::string_view name, std::string* error) {
  InputRecording rec;
  InputFrame frame;
  std::int64_t lastStep = -1;
  bool ended = false;
  bool header = false;
  int lineNo = 0;
  const auto fail = [&](const std::string& message) -> std::optional<InputRecording> {
    if (error) *error = std::string(name) + ":" + std::to_string(lineNo) + ": " + message;
    return std::nullopt;
  };

  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t nl = text.find('\n', pos);
    const std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // Going one past the size ends the loop after a last line without a newline. Text that does
    // end in a newline gives one more, empty line, which is skipped below.
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    const std::string_view line = Trim(raw);

    if (!header) {
      if (line != kHeader) return fail("expected the header \"" + std::string(kHeader) + "\"");
      header = true;
      continue;
    }
    // Comes before the check for the end line, so blank lines and comments may still follow it.
    if (line.empty() || line.front() == '#') continue;
    if (ended) return fail("nothing may follow the end line");

    const std::vector<std::string_view> tokens = SplitSpaces(line);
    if (tokens.front() == "meta") {
      if (lastStep >= 0) return fail("meta lines come before the first record");
      if (tokens.size() != 2) return fail("expected \"meta key=value\"");
      const std::size_t eq = tokens[1].find('=');
      const std::string_view key = tokens[1].substr(0, eq);
      // Without '=' the key is the whole token; this check has to come before eq + 1 is used to
      // find the value.
      if (eq == std::string_view::npos || !ValidMetaKey(key)) return fail("expected \"meta key=value\"");
      if (rec.Meta(key)) return fail("meta \"" + std::string(key) + "\" given twice");
      const std::optional<std::string> value = PercentDecode(tokens[1].substr(eq + 1));
      if (!value) return fail("meta \"" + std::string(key) + "\": a broken %-escape");
      rec.SetMeta(key, *value);
      continue;
    }
    if (tokens.front() == "end") {
      std::int64_t length = 0;
      if (tokens.size() != 2 || !ParseStep(tokens[1], length)) return fail("expected \"end <number of steps>\"");
      // N steps are numbered 0 to N-1, so the length must be greater than the last record's step:
      // after a record at 57, "end 57" fails and "end 58" passes. With no records, "end 0" is
      // valid.
      if (length <= lastStep) {
        return fail("the recording ends after " + std::to_string(length) + " steps but has a record at step " +
                    std::to_string(lastStep));
      }
      rec.SetLength(length);
      ended = true;
      continue;
    }

    std::int64_t step = 0;
    if (!ParseStep(tokens.front(), step)) {
      return fail("expected a step number, got \"" + std::string(tokens.front()) + "\"");
    }
    if (step <= lastStep) {
      return fail("step " + std::to_string(step) + " does not come after step " + std::to_string(lastStep));
    }
    if (tokens.size() < 2) return fail("a record names at least one field");

    // One bit per entry of kFields catches repeated fields: "keys" is at index 4 and uses bit 16.
    // Commands are handled before the mask is touched, so they may repeat.
    unsigned seen = 0;
    // Stays false for a record that holds only commands, so no frame entry is added for it.
    bool framed = false;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
      const std::string_view token = tokens[i];
      const std::size_t eq = token.find('=');
      if (eq == std::string_view::npos) return fail("expected field=value, got \"" + std::string(token) + "\"");
      const std::string_view key = token.substr(0, eq);
      const std::string_view value = token.substr(eq + 1);
      if (key == "command") {
        std::optional<std::string> command = PercentDecode(value);
        if (!command) return fail("field \"command\": a broken %-escape");
        rec.AddCommand(step, std::move(*command));
        continue;
      }
      framed = true;
      static constexpr std::string_view kFields[] = {"screen", "pointer", "down", "present", "keys", "stick"};
      unsigned bit = 0;
      for (unsigned f = 0; f < std::size(kFields); ++f) {
        if (kFields[f] == key) bit = 1u << f;
      }
      if (bit == 0) return fail("unknown field \"" + std::string(key) + "\"");
      if (seen & bit) return fail("field \"" + std::string(key) + "\" given twice");
      seen |= bit;

      bool ok = true;
      if (key == "screen") {
        ok = ParseVec(value, frame.screenSize);
      } else if (key == "pointer") {
        ok = ParseVec(value, frame.pointer.position);
      } else if (key == "stick") {
        ok = ParseVec(value, frame.stick);
      } else if (key == "down") {
        ok = ParseBool(value, frame.pointer.down);
      } else if (key == "present") {
        ok = ParseBool(value, frame.pointer.present);
      } else {
        // Builds the set afresh, as the field lists all the keys held rather than changes to them;
        // an empty value therefore releases everything.
        std::uint64_t keys = 0;
        std::string_view rest = value;
        while (!rest.empty()) {
          const std::size_t plus = rest.find('+');
          const std::string_view keyName = rest.substr(0, plus);
          const std::optional<Key> k = KeyFromName(keyName);
          if (!k) return fail("unknown key \"" + std::string(keyName) + "\"");
          keys |= KeyBit(*k);
          if (plus == std::string_view::npos) break;
          rest.remove_prefix(plus + 1);
          // Catches a trailing '+', as in "W+", which would otherwise end the loop unnoticed.
          if (rest.empty()) return fail("unknown key \"\"");
        }
        frame.keys = keys;
      }
      if (!ok) {
        // Only vectors and flags get here with ok false; the keys branch returns its own errors.
        const bool isVec = key == "screen" || key == "pointer" || key == "stick";
        return fail("field \"" + std::string(key) + "\": expected " +
                    (isVec ? "two finite numbers \"x,y\"" : "0 or 1") + ", got \"" + std::string(value) + "\"");
      }
    }
    if (framed) rec.Add(step, frame);
    // A record that repeats the frame before it still counts as recorded time.
    rec.SetLength(step + 1);
    lastStep = step;
  }
  if (!header) {
    lineNo = 1;
    return fail("expected the header \"" + std::string(kHeader) + "\"");
  }
  return rec;
}

// A file that can't be read is reported with its path and the reason but no line number. Errors in
// the content come from Parse, which is given the path as the name to show.
std::optional<InputRecording> InputRecording::Load(const std::string& path, std::string* error) {
  // Hours of play fit in a few megabytes; a FIFO or a device in the file's place is refused
  // rather than waited on or read forever.
  constexpr std::size_t kMaxBytes = std::size_t{256} << 20;
  std::string text, why;
  if (!SafeFile::ReadRegular(path, kMaxBytes, text, why)) {
    if (error) *error = path + ": cannot open the file (" + why + ")";
    return std::nullopt;
  }
  return Parse(text, path, error);
}

}  // namespace engine
