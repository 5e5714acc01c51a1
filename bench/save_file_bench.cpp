// Encoding and decoding the save file, with a small roster and a large one.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/managers/helpers/game_data_stream.h"

namespace {

using namespace QuarnelEngine::Scripts::Managers;
using namespace QuarnelEngine::Scripts::Managers::Helpers;

// Times the save format in each direction on data built before the loop, so only the encoding or
// decoding is measured. The level and coin values stay fixed, and the number of unlocked names
// sets the size of the record.
GameData WithNames(int count) {
  GameData data;
  data.Level = 42;
  data.Coins = 12345;
  StringList names;
  for (int i = 0; i < count; ++i) names.Add("CHARACTER_" + std::to_string(i));
  data.UnlockedPlayers = names;
  return data;
}

void BM_Encode(benchmark::State& state) {
  const GameData data = WithNames(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(EncodeGameData(data));
}
BENCHMARK(BM_Encode)->Arg(8)->Arg(1000);

void BM_Decode(benchmark::State& state) {
  const std::string bytes = EncodeGameData(WithNames(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(DecodeGameData(bytes));
  // Lets the library report bytes per second, so the 8-name and 1000-name results can be compared
  // despite their different sizes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Decode)->Arg(8)->Arg(1000);

}  // namespace
