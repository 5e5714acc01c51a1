// Cost of synthesising one of the game's sounds (done once per clip, when it is first played).
#include <benchmark/benchmark.h>

#include "engine/audio/synth.h"

namespace {

void BM_SynthesiseEightSecondTune(benchmark::State& state) {
  std::vector<engine::synth::Note> notes;
  for (int i = 0; i < 64; ++i) {
    engine::synth::Note n;
    n.start = 0.125f * static_cast<float>(i);
    n.duration = 0.2f;
    n.frequency = engine::synth::MidiToFrequency(48 + i % 24);
    n.wave = i % 2 ? engine::synth::Wave::Square : engine::synth::Wave::Triangle;
    notes.push_back(n);
  }
  for (auto _ : state) benchmark::DoNotOptimize(engine::synth::MakeClip("tune", notes, 8)->Wav());
}
BENCHMARK(BM_SynthesiseEightSecondTune)->Unit(benchmark::kMillisecond);

}  // namespace
