#pragma once
// The replay body's compression: zlib where the build has it; the browser build stores bodies as
// they are (its page compresses shared links itself).
#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// False when this build does not compress; `out` is then untouched.
bool Compress(std::string_view in, std::string& out);
// False when `in` is damaged, inflates beyond `maxBytes`, or this build cannot inflate.
bool Decompress(std::string_view in, std::size_t maxBytes, std::string& out);

}  // namespace app
