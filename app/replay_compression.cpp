/*
 * Packs and unpacks bytes with zlib; under Emscripten both calls just report failure. The caller's
 * string is replaced only on success.
 */
#include "app/replay_compression.h"

#ifndef __EMSCRIPTEN__
#include <zlib.h>
#endif

namespace app {

#ifdef __EMSCRIPTEN__

bool Compress(std::string_view, std::string&) { return false; }
bool Decompress(std::string_view, std::size_t, std::string&) { return false; }

#else

bool Compress(std::string_view in, std::string& out) {
  // The worst-case size, so compress2 has room even for data that does not shrink; it then sets
  // size to the length really used.
  uLongf size = compressBound(static_cast<uLong>(in.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(in.data()),
                static_cast<uLong>(in.size()), Z_BEST_COMPRESSION) != Z_OK)
    return false;
  packed.resize(size);
  out = std::move(packed);
  return true;
}

bool Decompress(std::string_view in, std::size_t maxBytes, std::string& out) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  std::string result;
  char chunk[1 << 15];
  int status = Z_OK;
  // Inflated a chunk at a time, so a small hostile body cannot claim more than maxBytes.
  while (status == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    status = inflate(&z, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) break;
    result.append(chunk, sizeof chunk - z.avail_out);
    // Also overrides Z_STREAM_END, so a stream that ends beyond the limit fails too.
    if (result.size() > maxBytes) status = Z_DATA_ERROR;
    // With the input used up and room left in the chunk, another call could bring nothing more.
    if (status == Z_OK && z.avail_in == 0 && z.avail_out != 0) status = Z_DATA_ERROR;  // cut short
  }
  // Bytes left behind the end of the stream make the input invalid.
  const bool whole = status == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  if (!whole) return false;
  out = std::move(result);
  return true;
}

#endif

}  // namespace app
