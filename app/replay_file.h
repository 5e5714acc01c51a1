#pragma once
// A replay file: what a run needs to happen again (the build, the flags that change the game, the
// starting save and preferences, the clock's start) and, frame by frame, the time step, the input
// snapshot, the screen size, the app's pauses and a byte of the state's digest that a replay must
// match. Versioned; the layout is documented in the README ("Replays").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/input_frame.h"

namespace app {

struct ReplayFrame {
  float dt = 0;                // the frame time the engine applied
  std::uint32_t input = 0;     // index into Replay::inputs
  int screenWidth = 0;
  int screenHeight = 0;
  std::int8_t pause = -1;      // -1 as before, 1 the app is paused from this frame's input poll on, 0 resumed
  std::uint8_t probe = 0;      // low byte of the state digest after the frame
};

struct Replay {
  std::string version;         // the build that recorded it
  nlohmann::json flags;        // seed, dt, fixed_step, dev, demo, autoplay
  double wallClockStart = 0;
  float dpi = 96;
  std::optional<std::string> save;         // GD/Quarnel.dat as the run found it
  std::optional<std::string> preferences;  // preferences.json as the run found it
  // Distinct input snapshots, in first-seen order; frames refer to them.
  std::vector<engine::InputFrame> inputs;
  std::vector<ReplayFrame> frames;
  // The recorded run's summary line; absent when the record was cut at its size bound.
  std::optional<nlohmann::json> summary;
};

// Bounds a reader enforces, so a hostile file can neither exhaust memory nor hang the reader.
inline constexpr std::size_t kMaxReplayFileBytes = 16u << 20;
inline constexpr std::size_t kMaxReplayBodyBytes = 64u << 20;
inline constexpr std::size_t kMaxReplayFrames = 2'000'000;
inline constexpr std::size_t kMaxReplayEmbeddedFile = 1u << 20;

// A recorded window run steps by whole microseconds (this value), which a record stores compactly.
inline float StepOfMicros(std::uint32_t micros) { return static_cast<float>(micros) / 1e6f; }

std::string EncodeReplay(const Replay& replay);
// False with one line in `error` for anything that is not a whole replay of a known version.
bool DecodeReplay(std::string_view bytes, Replay& out, std::string& error);

}  // namespace app
