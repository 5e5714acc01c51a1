// Replays against the autoplay they recorded: the headless frame time of each (whole processes, so
// start-up is included alike), and the record's size per minute of play.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Launches the game binary through the shell and times whole runs of a fixed number of frames.
// Each autoplay gets a data folder of its own under one temporary folder, and the replay case
// first records such a run, untimed, then plays that file back.
constexpr int kFrames = 7200;  // two minutes at 60 frames a second

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char name[] = "/tmp/digdance-replay-bench-XXXXXX";
    return std::filesystem::path(mkdtemp(name));
  }();
  return folder;
}

// The run number goes up with each call, giving data1, data2 and so on, so no run starts from the
// save of an earlier one.
std::string Autoplay(const std::string& extra) {
  static int runs = 0;
  return std::string(DIGDANCE_BINARY) + " --headless --autoplay --seed 1 --frames " + std::to_string(kFrames) + " --data-dir " +
         (Folder() / ("data" + std::to_string(++runs))).string() + extra + " >/dev/null";
}

void RunOrFail(benchmark::State& state, const std::string& command) {
  if (std::system(command.c_str()) != 0) state.SkipWithError(("failed: " + command).c_str());
}

void Autoplay_Headless(benchmark::State& state) {
  for (auto _ : state) RunOrFail(state, Autoplay(""));
  // The inverted rate is seconds divided by millions of frames, which equals microseconds per
  // frame: 3 runs give 0.0216, and 2.16 s / 0.0216 = 100.
  state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrames * 1e-6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Real time is needed because the work happens in child processes, whose CPU time this process's
// own clock does not include.
BENCHMARK(Autoplay_Headless)->Name("Autoplay/Headless")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void Replay_Headless(benchmark::State& state) {
  const std::filesystem::path record = Folder() / "run.ddr";
  RunOrFail(state, Autoplay(" --record " + record.string()));
  for (auto _ : state) RunOrFail(state, std::string(DIGDANCE_BINARY) + " --headless --replay " + record.string() + " >/dev/null");
  state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrames * 1e-6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["record_bytes_per_minute"] = static_cast<double>(std::filesystem::file_size(record)) / (kFrames / 3600.0);
}
BENCHMARK(Replay_Headless)->Name("Replay/Headless")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
