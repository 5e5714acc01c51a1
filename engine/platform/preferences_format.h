#pragma once
// The preferences file's format: a JSON object whose values are typed, {"key": {"int": 1}}, so that
// an int and a float of one key stay apart.
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine::platform {

// The well-formed entries of a preferences file; entries of an unknown type or a value the type
// cannot hold are dropped. Nothing when the text is not a JSON object at all.
std::optional<nlohmann::json> ParsePreferences(std::string_view text);

}  // namespace engine::platform
