/*
 * Turns preferences text into a JSON object of the entries whose value fits the type they name. A
 * bad entry is skipped and its neighbours are kept.
 */
#include "engine/platform/preferences_format.h"

#include <cmath>
#include <limits>

namespace engine::platform {
namespace {

using nlohmann::json;

bool Holds(const std::string& type, const json& v) {
  if (type == "int") {
    // The parser stores non-negative integers as unsigned, so they are compared in 64 bits before
    // any narrowing: 3000000000 exceeds 2147483647 and is refused.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (!v.is_number_integer()) return false;
    const auto i = v.get<std::int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
  }
  if (type == "float") {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // A finite double can still be too large for a float, as 1e39 is.
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
  }
  return type == "string" && v.is_string();
}

}  // namespace

std::optional<json> ParsePreferences(std::string_view text) {
  // The final false turns exceptions off, so a syntax error comes back as a discarded value.
  json parsed = json::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  json values = json::object();
  for (auto& [key, value] : parsed.items()) {
    if (!value.is_object() || value.size() != 1) continue;
    const auto entry = value.begin();
    if (Holds(entry.key(), entry.value())) values[key] = value;
  }
  return values;
}

}  // namespace engine::platform
