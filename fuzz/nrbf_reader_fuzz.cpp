// Feeds arbitrary bytes to the stream reader and the game-data decoding: either gives data or an
// error, and a decoded record must encode and decode to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "framework/managers/helpers/game_data_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace QuarnelEngine::Scripts::Managers;
  using namespace QuarnelEngine::Scripts::Managers::Helpers;
  const GameDataDecoding decoded = DecodeGameData(std::string_view(reinterpret_cast<const char*>(data), size));
  if (decoded.data.has_value() == !decoded.error.empty()) std::abort();
  if (decoded.data) {
    const GameDataDecoding again = DecodeGameData(EncodeGameData(*decoded.data));
    // Income may be NaN, which never equals itself; compare it by its bits.
    if (!again.data) std::abort();
    GameData a = *again.data;
    GameData b = *decoded.data;
    if (std::memcmp(&a.Income, &b.Income, sizeof(float)) != 0) std::abort();
    a.Income = b.Income = 0;
    if (!(a == b)) std::abort();
  }
  return 0;
}
