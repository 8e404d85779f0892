#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The binary envelope of the asset files: a fixed header, the text's UTF-8 length as a
// variable-length integer (7 bits a byte, lowest group first, high bit on every byte but the
// last), the UTF-8 bytes, and a closing byte. Integers are little-endian.
//   00 | 01000000 | FFFFFFFF | 01000000 | 00000000 | 06 | 01000000 | len | text | 0B
class SaveEnvelope {
 public:
  static std::vector<std::uint8_t> Encode(std::string_view text);
  // The text of a well-formed envelope; otherwise none, with what is wrong in `error`.
  static std::optional<std::string> Decode(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
};

}  // namespace game
