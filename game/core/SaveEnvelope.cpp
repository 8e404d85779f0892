/*
 * Wraps a text in a binary record and unwraps it again: a fixed header, the byte length in groups
 * of seven bits, the text and a closing byte. Decode checks these parts in that order and reports
 * the first mismatch, so a change to the layout must be made on both sides and makes existing
 * files unreadable.
 */
#include "game/core/SaveEnvelope.h"

#include <array>

namespace game {

namespace {

constexpr std::array<std::uint8_t, 22> kHeader{
    0x00,                    // record: header
    0x01, 0x00, 0x00, 0x00,  // int32 1
    0xFF, 0xFF, 0xFF, 0xFF,  // int32 -1
    0x01, 0x00, 0x00, 0x00,  // int32 1
    0x00, 0x00, 0x00, 0x00,  // int32 0
    0x06,                    // record: string
    0x01, 0x00, 0x00, 0x00,  // int32 1
};
constexpr std::uint8_t kEnd = 0x0B;
constexpr std::uint32_t kMaxLength = 0x7FFFFFFF;

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

std::vector<std::uint8_t> SaveEnvelope::Encode(std::string_view text) {
  std::vector<std::uint8_t> out(kHeader.begin(), kHeader.end());
  auto length = static_cast<std::uint32_t>(text.size());
  // Low seven bits go first, and the top bit says that more follow: 300 becomes 0xAC 0x02. The
  // test comes last so that an empty text still writes its one length byte, 0.
  do {
    std::uint8_t b = length & 0x7F;
    length >>= 7;
    if (length) b |= 0x80;
    out.push_back(b);
  } while (length);
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(kEnd);
  return out;
}

std::optional<std::string> SaveEnvelope::Decode(const std::vector<std::uint8_t>& bytes, std::string* error) {
  if (bytes.size() < kHeader.size()) {
    Fail(error, "too short for the header (" + std::to_string(bytes.size()) + " bytes)");
    return std::nullopt;
  }
  for (std::size_t i = 0; i < kHeader.size(); ++i) {
    if (bytes[i] != kHeader[i]) {
      Fail(error, "unexpected header byte at offset " + std::to_string(i));
      return std::nullopt;
    }
  }
  std::size_t pos = kHeader.size();
  std::uint64_t length = 0;
  for (int shift = 0;; shift += 7) {
    if (pos >= bytes.size()) {
      Fail(error, "the text length is cut off");
      return std::nullopt;
    }
    // Shift 28 belongs to the fifth byte, so a sixth is refused. Five bytes can carry 35 bits,
    // hence the 64-bit length and the range check after the loop.
    if (shift > 28) {
      Fail(error, "the text length is too long");
      return std::nullopt;
    }
    const std::uint8_t b = bytes[pos++];
    length |= static_cast<std::uint64_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) break;
  }
  if (length > kMaxLength) {
    Fail(error, "the text length is out of range");
    return std::nullopt;
  }
  const std::size_t remaining = bytes.size() - pos;
  // The extra 1 is the closing byte. Testing this first keeps the index in the next check inside
  // the data.
  if (remaining < length + 1) {
    Fail(error, "the text is cut off (" + std::to_string(length) + " bytes announced, " +
                    std::to_string(remaining == 0 ? 0 : remaining - 1) + " present)");
    return std::nullopt;
  }
  if (bytes[pos + length] != kEnd) {
    Fail(error, "the closing byte is missing");
    return std::nullopt;
  }
  // At least length + 1 bytes are known to remain here, so a difference can only mean surplus
  // bytes.
  if (remaining != length + 1) {
    Fail(error, "unexpected bytes after the closing byte");
    return std::nullopt;
  }
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                     bytes.begin() + static_cast<std::ptrdiff_t>(pos + length));
}

}  // namespace game
