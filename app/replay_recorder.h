#pragma once
// Records a run as it plays, for --record and the window's last-run.ddr: the starting files and
// flags up front, then every frame's step, input, screen size, pause and state digest. Bounded: past
// kMaxRecordedFrames the record stops growing and keeps no closing summary.
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/options.h"
#include "app/replay_file.h"

namespace app {

// Half an hour at 60 frames a second.
inline constexpr std::size_t kMaxRecordedFrames = 108'000;

class ReplayRecorder {
 public:
  // Takes the save and the preferences as they are in the data folder now, before the game reads them.
  ReplayRecorder(const Options& options, std::uint64_t seed, double wallClockStart);

  // After each frame; `paused`: whether the app is paused after it (a pause comes with a poll).
  void AddFrame(float dt, const engine::InputFrame& input, bool paused, std::uint64_t digest);
  // Writes the record with the run's summary to `path` atomically; false (logged) when it cannot.
  bool Write(const std::filesystem::path& path, const nlohmann::json& summary);
  // The record as a file, closing with `summary` when one is given and the record was not cut.
  std::string Encode(const nlohmann::json* summary);
  // Whether the record stopped growing at its bound, so it lacks the run's later frames.
  bool Cut() const { return cut_; }

 private:
  Replay replay_;
  bool paused_ = false;
  bool cut_ = false;
};

// The save file a run starts from, in the current data folder (the preferences' is
// engine::Preferences::FilePath()).
std::filesystem::path SaveFilePath();

// The flags of `options` that change the game, as a record keeps them; and the reverse.
nlohmann::json GameFlags(const Options& options, std::uint64_t seed);
// False with a reason when the flags are not ones this build can play.
bool ApplyGameFlags(const nlohmann::json& flags, Options& options, std::string& error);

}  // namespace app
