#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/InputFrame.h"

namespace engine {

// The input of a run, step by step, as recorded by InputRecorder and replayed by InputPlayer.
//
// Text format (UTF-8, one record per line):
//
//   railguard-input 1
//   meta seed=7
//   meta content=5be1c0ffee0d15ea
//   0 screen=1080,1920 pointer=0,0 down=0 present=0 keys= stick=0,0
//   42 pointer=540,300 down=1 present=1
//   57 pointer=561.5,310.25
//   90 down=0 present=0 keys=Escape+W
//   120 command=give:Coins:100
//   end 600
//
// - The first line is the header, exactly "railguard-input 1".
// - "meta key=value" lines, before the first record, describe the session (what the program
//   that recorded it needs to play it again: a seed, the content's fingerprint, ...). Keys are
//   letters, digits and ".", "_", "-"; each key once.
// - A record is a step number (counted from 0, the first recorded step; strictly increasing)
//   followed by the fields that changed at that step; fields not named keep their value. Before
//   the first record, and for fields no record has named, the frame is InputFrame's default.
//   Steps without a change have no line.
// - Fields: screen=W,H (screen size in pixels), pointer=X,Y (pointer position in screen pixels,
//   bottom-left origin), down=0|1 (pointer held), present=0|1 (pointer over the screen),
//   keys=Name+Name (the keys held, by Key name; empty for none), stick=X,Y (gamepad stick).
//   Numbers are written in the shortest form that reads back to the same float, so a replay is
//   exact. command=TEXT (may repeat) is an instruction given to the program before that step,
//   besides the devices' state (a developer's action); the engine keeps it and hands it back.
// - Meta values and command texts are percent-encoded: bytes outside printable ASCII and the
//   characters space and "%" are written as %XX.
// - "end N" closes the recording: N steps were recorded. Without it (a run that stopped
//   abruptly) the recording lasts until its last record's step.
// - Empty lines and lines starting with '#' are ignored.
// Reading a damaged file fails with "<file>:<line>: <what is wrong>".
class InputRecording {
 public:
  static constexpr std::string_view kHeader = "railguard-input 1";

  // The whole frame from `step` on.
  struct Entry {
    std::int64_t step;
    InputFrame frame;
  };

  struct Command {
    std::int64_t step;
    std::string text;
  };

  // Appends the frame of `step` (later than any step added before); kept only when it differs
  // from the frame before it. Extends the length to cover the step.
  void Add(std::int64_t step, const InputFrame& frame);
  // Number of steps recorded.
  std::int64_t Length() const { return length_; }
  void SetLength(std::int64_t steps);
  const std::vector<Entry>& Entries() const { return entries_; }
  // The frame of `step`; the default frame before the first entry.
  InputFrame FrameAt(std::int64_t step) const;

  // A command given before `step` (not earlier than the last command's step). Extends the length
  // to cover the step.
  void AddCommand(std::int64_t step, std::string text);
  const std::vector<Command>& Commands() const { return commands_; }
  // The commands of `step`, in the order they were given.
  std::vector<std::string_view> CommandsAt(std::int64_t step) const;

  // The session's description. Keys must be valid (see the format); a key set again is replaced.
  void SetMeta(std::string_view key, std::string_view value);
  std::optional<std::string> Meta(std::string_view key) const;
  const std::vector<std::pair<std::string, std::string>>& MetaEntries() const { return meta_; }
  static bool ValidMetaKey(std::string_view key);

  std::string ToText() const;
  bool Save(const std::string& path, std::string* error = nullptr) const;

  // `name` is how the source is named in error messages.
  static std::optional<InputRecording> Parse(std::string_view text, std::string_view name,
                                             std::string* error = nullptr);
  static std::optional<InputRecording> Load(const std::string& path, std::string* error = nullptr);

  // One record line (without newline): every field when there is no previous frame, else only
  // the fields that differ. Empty when nothing differs.
  // `commands` are added as command= fields; with commands the line is never empty.
  static std::string FormatRecord(std::int64_t step, const InputFrame* previous, const InputFrame& frame,
                                  const std::vector<std::string>& commands = {});
  static std::string FormatMeta(std::string_view key, std::string_view value);
  static std::string FormatEnd(std::int64_t length);

  static std::string PercentEncode(std::string_view text);
  // Nullopt for a malformed escape.
  static std::optional<std::string> PercentDecode(std::string_view text);

 private:
  std::vector<Entry> entries_;
  std::vector<Command> commands_;
  std::vector<std::pair<std::string, std::string>> meta_;
  std::int64_t length_ = 0;
};

}  // namespace engine
