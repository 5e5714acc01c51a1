#pragma once
// A safe reader of [MS-NRBF] streams: it decodes the record kinds it knows into plain values and
// never creates a type by name. Every length and count is checked against the bytes left before
// anything is allocated, nesting is bounded, and anything malformed (a string that is not valid
// UTF-8 too) is an error with a reason.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/nrbf/document.h"

namespace engine::nrbf {

struct ReadLimits {
  int maxDepth = 32;  // objects written inside objects
  // Members declared plus values held, over the whole stream. Each costs far more memory than the
  // byte or two it takes in the stream, and a class record may reuse a long layout for every object.
  std::int64_t maxValues = 1 << 16;
};

struct ReadResult {
  std::optional<Document> document;
  std::string error;  // empty on success; says what was wrong and at which byte
};

// Reads one whole stream: header, records, message end, and nothing after it.
ReadResult Read(std::string_view bytes, const ReadLimits& limits = {});

}  // namespace engine::nrbf
