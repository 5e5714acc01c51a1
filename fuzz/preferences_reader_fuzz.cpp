// The preferences reader on arbitrary bytes: it must never crash, and whatever it keeps must read
// back as the type it claims.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/preferences_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto values = engine::platform::ParsePreferences(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!values) return 0;
  for (const auto& [key, value] : values->items()) {
    const auto entry = value.begin();
    if (entry.key() == "int") (void)entry.value().get<int>();
    if (entry.key() == "float") (void)entry.value().get<float>();
    if (entry.key() == "string") (void)entry.value().get<std::string>();
  }
  return 0;
}
