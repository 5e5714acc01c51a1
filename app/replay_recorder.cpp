/*
 * Gathers a run into a Replay in memory and turns it into file bytes on request. The constructor
 * takes the starting state, AddFrame appends one frame at a time and folds repeated input, and
 * Encode hands the whole to EncodeReplay, with Write storing the result on disk. GameFlags and
 * ApplyGameFlags are the two directions between Options and the JSON flags kept in the record, so
 * their keys and types must stay in step.
 */
#include "app/replay_recorder.h"

#include "app/build_version.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/screen.h"
#include "engine/platform/preferences.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/helpers/save_load_manager.h"

namespace app {
namespace {

using QuarnelEngine::Scripts::Managers::Helpers::SaveLoadManager;

// Any status but Read gives nullopt, and the record then says the run began without that file.
// Both the save and the preferences are held to the save's size limit.
std::optional<std::string> StartingFile(const std::filesystem::path& path) {
  engine::platform::SmallFile file = engine::platform::ReadSmallFile(path, SaveLoadManager::MaxFileSize);
  if (file.status != engine::platform::SmallFile::Status::Read) return std::nullopt;
  return std::move(file.bytes);
}

const char* AutoplayName(Autoplay mode) {
  switch (mode) {
    case Autoplay::Win: return "win";
    case Autoplay::Lose: return "lose";
    case Autoplay::Rough: return "rough";
    case Autoplay::Off: break;
  }
  return "off";
}

}  // namespace

std::filesystem::path SaveFilePath() {
  using QuarnelEngine::Scripts::Managers::DataManager;
  return SaveLoadManager::DetermineSavePath(SaveLoadManager::DefaultFolderName) + std::string(DataManager::DefaultFileName);
}

// dt is a float widened to double, which is exact, so ApplyGameFlags gets the same float back when
// it narrows it.
nlohmann::json GameFlags(const Options& options, std::uint64_t seed) {
  return {{"seed", seed},
          {"dt", options.dt},
          {"fixed_step", options.fixedStep},
          {"dev", options.dev},
          {"demo", options.demo},
          {"autoplay", AutoplayName(options.autoplay)},
          {"start_level", options.startLevel}};
}

// Use `options` only after true: the start level is checked last, when other fields have already
// been set.
bool ApplyGameFlags(const nlohmann::json& flags, Options& options, std::string& error) {
  // Looks for the key before reading it, as operator[] on a const object requires, then runs the
  // given type test. Flags that are not an object contain nothing and so fail as incomplete.
  auto has = [&](const char* key, bool (nlohmann::json::*is)() const noexcept) {
    return flags.contains(key) && (flags[key].*is)();
  };
  if (!has("seed", &nlohmann::json::is_number_unsigned) || !has("dt", &nlohmann::json::is_number) ||
      !has("fixed_step", &nlohmann::json::is_boolean) || !has("dev", &nlohmann::json::is_boolean) ||
      !has("demo", &nlohmann::json::is_string) || !has("autoplay", &nlohmann::json::is_string)) {
    error = "its flags are incomplete";
    return false;
  }
  const std::string demo = flags["demo"].get<std::string>();
  // An empty name means no demo. A new demo must be added to this list before its records can be
  // replayed.
  if (!demo.empty() && demo != "wall" && demo != "props" && demo != "render" && demo != "dance") {
    error = "it plays a demo this build does not have (\"" + demo + "\")";
    return false;
  }
  const double dt = flags["dt"].get<double>();
  if (!(dt > 0 && dt <= 1)) {
    error = "its frame time is out of range";
    return false;
  }
  options.seed = flags["seed"].get<std::uint64_t>();
  options.dt = static_cast<float>(dt);
  options.fixedStep = flags["fixed_step"].get<bool>();
  options.dev = flags["dev"].get<bool>();
  options.demo = demo;
  // Records made before the flag existed started from their save's level.
  if (flags.contains("start_level")) {
    if (!flags["start_level"].is_number_integer() || flags["start_level"].get<int>() < 0) {
      error = "its start level is out of range";
      return false;
    }
    options.startLevel = flags["start_level"].get<int>();
  }
  // The record holds the input the built-in player gave, so a replay plays without it.
  options.autoplay = Autoplay::Off;
  return true;
}

ReplayRecorder::ReplayRecorder(const Options& options, std::uint64_t seed, double wallClockStart) {
  replay_.version = BuildVersion();
  replay_.flags = GameFlags(options, seed);
  replay_.wallClockStart = wallClockStart;
  // Taken once for the whole run, unlike the screen's width and height, which AddFrame reads for
  // every frame.
  replay_.dpi = engine::Screen::Dpi();
  replay_.save = StartingFile(SaveFilePath());
  replay_.preferences = StartingFile(engine::Preferences::FilePath());
}

void ReplayRecorder::AddFrame(float dt, const engine::InputFrame& input, bool paused, std::uint64_t digest) {
  // Only a frame beyond the limit marks the record as cut; a run of exactly 108,000 frames is
  // complete and keeps its summary.
  if (replay_.frames.size() >= kMaxRecordedFrames) {
    cut_ = true;
    return;
  }
  ReplayFrame frame;
  frame.dt = dt;
  frame.screenWidth = engine::Screen::Width();
  frame.screenHeight = engine::Screen::Height();
  // Stores changes, not states: paused values false, true, true, false give -1, 1, -1, 0. paused_
  // starts false, so a run that begins unpaused opens with -1.
  frame.pause = paused == paused_ ? -1 : paused ? 1 : 0;
  paused_ = paused;
  frame.probe = static_cast<std::uint8_t>(digest);
  // A snapshot like the last one (a held touch, no input) is not stored again.
  if (replay_.inputs.empty() || !(replay_.inputs.back() == input)) replay_.inputs.push_back(input);
  // Only the latest snapshot is compared, so inputs A, A, B, A are stored as A, B, A with indices
  // 0, 0, 1, 2. New indices thus appear in rising order, as EncodeBody needs.
  frame.input = static_cast<std::uint32_t>(replay_.inputs.size() - 1);
  replay_.frames.push_back(frame);
}

bool ReplayRecorder::Write(const std::filesystem::path& path, const nlohmann::json& summary) {
  return engine::platform::WriteFileAtomically(path, Encode(&summary));
}

// Encodes everything recorded so far and leaves the frames in place, so it can be called again as
// the run continues. The summary is lent to replay_ just for the encoding, which is why this is
// not const.
std::string ReplayRecorder::Encode(const nlohmann::json* summary) {
  if (summary && !cut_) replay_.summary = *summary;
  std::string bytes = EncodeReplay(replay_);
  // The run may go on: its next record closes with its own summary.
  replay_.summary.reset();
  return bytes;
}

}  // namespace app
