/*
 * Damages a string by chaining small random edits: the public entry point picks a count, and each
 * round feeds the previous result through a single-edit helper that picks a position and then a
 * kind of edit. The edits work on raw characters and never parse JSON, so results range from still
 * valid to badly broken. Every choice is drawn in turn from the object's one generator, so adding,
 * dropping or reordering a draw changes what a given seed produces from there on.
 */
#include "tests/support/Mutator.h"

#include <array>
#include <string_view>

namespace testsupport {

namespace {

// Mixes values just past integer and floating-point limits (2147483648 is one above the 32-bit
// signed maximum) with spellings JSON forbids, such as "1.", "00" and NaN.
constexpr std::array<std::string_view, 22> kNumbers{"1e999",
                                                    "-1e999",
                                                    "1e300",
                                                    "-1e300",
                                                    "3.5e38",
                                                    "2147483648",
                                                    "-2147483649",
                                                    "9223372036854775808",
                                                    "18446744073709551616",
                                                    "0",
                                                    "-0",
                                                    "-1",
                                                    "1e-400",
                                                    "0.5",
                                                    "NaN",
                                                    "Infinity",
                                                    "-",
                                                    "1.",
                                                    ".5",
                                                    "00",
                                                    "1e",
                                                    "1E+9999"};

// Each entry is a whole JSON token carrying its own quotes where it needs them, because it
// replaces a string together with its quotes. The last one is invalid UTF-8: 0xC3 needs a
// continuation byte and 0x28 is not one.
constexpr std::array<std::string_view, 12> kValues{"\"../../outside.json\"",
                                                   "\"/etc/passwd\"",
                                                   "\"\"",
                                                   "\"a\\\\b\"",
                                                   "\"\\u0000\"",
                                                   "\"\\ud800\"",
                                                   "null",
                                                   "true",
                                                   "[]",
                                                   "{}",
                                                   "\"levels/../../x\"",
                                                   "\"\xC3\x28\""};

bool IsNumberStart(char c) { return (c >= '0' && c <= '9') || c == '-'; }

}  // namespace

std::string Mutator::Mutate(std::string text, int most) {
  // Next(most) gives 0 to most - 1, so the default of 4 yields one to four rounds.
  const int n = 1 + static_cast<int>(Next(static_cast<std::uint64_t>(most)));
  for (int i = 0; i < n; ++i) text = MutateOnce(std::move(text));
  return text;
}

std::string Mutator::MutateOnce(std::string text) {
  const std::size_t size = text.size();
  // The position may equal size, which lets edits land at the very end and gives empty text the
  // valid position 0.
  const std::size_t at = static_cast<std::size_t>(Next(size + 1));
  switch (Next(10)) {
    case 0:  // flip a byte
      // The modulo wraps a position at the end back to byte 0, and the size check keeps it from
      // dividing by zero.
      if (size > 0) text[at % size] = static_cast<char>(text[at % size] ^ (1 << Next(8)));
      break;
    case 1:  // insert a JSON punctuation or random byte
      // The literal has 13 characters, so index 13 picks its terminating NUL as a fourteenth
      // choice.
      text.insert(at, 1, "{}[]\",:\\/*\n\x80\xff"[Next(14)]);
      break;
    case 2:  // remove a run
      text.erase(at, static_cast<std::size_t>(Next(16)));
      break;
    case 3:  // cut short
      text.resize(at);
      break;
    case 4: {  // repeat a run
      const std::size_t len = static_cast<std::size_t>(Next(64));
      text.insert(at, text.substr(at, len));
      break;
    }
    case 5:
    case 6: {  // a number replaced by a hostile one
      // Starting inside a number replaces only its tail: from the 3 in 1234, the 12 stays in front
      // of the replacement.
      std::size_t i = at;
      while (i < size && !IsNumberStart(text[i])) ++i;
      if (i >= size) break;
      std::size_t j = i + 1;
      while (j < size && (std::string_view("0123456789.eE+-").find(text[j]) != std::string_view::npos)) ++j;
      text.replace(i, j - i, kNumbers[Next(kNumbers.size())]);
      break;
    }
    case 7: {  // a string value replaced by a hostile value
      const std::size_t colon = text.find(": \"", at);
      // Skips the colon and space to reach the opening quote; without such a pair ahead, the next
      // quote of any kind serves, even a key's.
      const std::size_t open = colon == std::string::npos ? text.find('"', at) : colon + 2;
      if (open == std::string::npos) break;
      const std::size_t close = text.find('"', open + 1);
      if (close == std::string::npos) break;
      if (Next(4) == 0) {
        // Builds a string of 1024 to 524288 characters, 2^10 to 2^19.
        text.replace(open, close + 1 - open,
                     "\"" + std::string(static_cast<std::size_t>(1) << (10 + Next(10)), 'x') + "\"");
      } else {
        text.replace(open, close + 1 - open, kValues[Next(kValues.size())]);
      }
      break;
    }
    case 8: {  // deep nesting around a value
      const std::size_t depth = static_cast<std::size_t>(Next(400));
      const std::size_t colon = text.find(':', at);
      if (colon == std::string::npos) break;
      text.insert(colon + 1, std::string(depth, '['));
      // The search starts past the new brackets; with depth 2, `"a": 1,` becomes `"a":[[ 1]],`.
      const std::size_t end = text.find_first_of(",}", colon + 1 + depth);
      text.insert(end == std::string::npos ? text.size() : end, std::string(depth, ']'));
      break;
    }
    default: {  // swap two runs
      const std::size_t other = static_cast<std::size_t>(Next(size + 1));
      const std::size_t len = static_cast<std::size_t>(Next(32));
      // substr stops at the end of the text, so the two runs can differ in length and the
      // replacement can change the text's size.
      const std::string a = text.substr(at, len);
      const std::string b = text.substr(other, len);
      if (at + a.size() <= text.size()) text.replace(at, a.size(), b);
      break;
    }
  }
  return text;
}

}  // namespace testsupport
