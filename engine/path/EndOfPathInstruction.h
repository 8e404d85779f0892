#pragma once

namespace engine {

// What sampling a path does with a distance or time beyond either end.
//   Loop     wraps around: past the end continues from the start (and before the start from the end)
//   Reverse  reflects: past the end runs back toward the start, like a ping-pong
//   Stop     clamps to the nearest end
// The numbers are the values content and saved settings use.
enum class EndOfPathInstruction { Loop = 0, Reverse = 1, Stop = 2 };

}  // namespace engine
