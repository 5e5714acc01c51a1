// The replay reader on arbitrary bytes: it must never crash or hang, and whatever it accepts must
// be a replay that encodes and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/replay_file.h"

namespace {

void Check(std::string_view bytes) {
  app::Replay replay;
  std::string error;
  if (!app::DecodeReplay(bytes, replay, error)) return;
  for (const app::ReplayFrame& frame : replay.frames)
    if (frame.input >= replay.inputs.size()) std::abort();
  app::Replay again;
  if (!app::DecodeReplay(app::EncodeReplay(replay), again, error) || again.frames.size() != replay.frames.size() ||
      again.inputs != replay.inputs)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes);
  // The same bytes as an uncompressed body, so the frame reader meets them directly too.
  Check(std::string("DDRP\x01\x00", 6) + std::string(bytes));
  return 0;
}
