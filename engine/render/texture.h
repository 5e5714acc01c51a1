#pragma once
// Images kept in memory, row 0 at the bottom (texture coordinate v = 0), which is also the row order
// GL uploads and reads back. The GL renderer mirrors a texture to the GPU whenever its revision
// changes, uploading only the area changed since its last refresh; headless runs never leave the CPU
// copy.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// One texel packed as R, G, B, A bytes in memory order.
std::uint32_t PackColor(const Color& c);
Color UnpackColor(std::uint32_t texel);

enum class FilterMode { Point, Bilinear };

enum class TextureFormat {
  RGBA32,  // four bytes per texel: R, G, B, A in memory order
  Alpha8,  // one byte per texel, the alpha; reads as (0, 0, 0, a)
  Mask8,   // one byte per texel that reads in every channel, (v, v, v, v); writes keep their alpha
};

// A half-open rectangle of texels: [x0, x1) x [y0, y1).
struct TexelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  // The smallest rectangle holding both; an empty side adds nothing.
  TexelRect Union(const TexelRect& other) const;
};

class Texture {
 public:
  // Every texel starts as `fill` (transparent black unless said).
  Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32, const Color& fill = Color(0));
  virtual ~Texture() = default;
  Texture(const Texture&) = default;
  Texture& operator=(const Texture&) = default;

  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFormat Format() const { return format_; }
  // RGBA32: the texels, row-major, bottom row first. Null for the one-byte formats.
  std::uint32_t* Texels() { return texels_.empty() ? nullptr : texels_.data(); }
  const std::uint32_t* Texels() const { return texels_.empty() ? nullptr : texels_.data(); }
  // Alpha8 and Mask8: one byte per texel, row-major, bottom row first. Null for RGBA32.
  std::uint8_t* Bytes() { return bytes_.empty() ? nullptr : bytes_.data(); }
  const std::uint8_t* Bytes() const { return bytes_.empty() ? nullptr : bytes_.data(); }
  // Outside the image: transparent black.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  void Fill(const Color& c);

  // Bumped whenever the texels change; the GPU copy is refreshed when it differs.
  std::uint64_t Revision() const { return revision_; }
  // The whole image changed.
  void MarkChanged();
  // Only `area` changed (clamped to the image; an empty area still bumps the revision).
  void MarkChanged(const TexelRect& area);
  // The area changed since the last call, forgotten by the call: what a GPU copy that is up to date
  // apart from these changes must refresh.
  TexelRect TakeChangedArea();

  FilterMode filterMode = FilterMode::Bilinear;

 private:
  int width_;
  int height_;
  TextureFormat format_;
  std::vector<std::uint32_t> texels_;
  std::vector<std::uint8_t> bytes_;
  std::uint64_t revision_ = 1;
  TexelRect changed_;
};

// A texture the game fills itself (sprites, read-backs).
class Texture2D : public Texture {
 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
  // Copies a rectangle of the active render target to (destX, destY); Alpha8 keeps alpha only.
  // Without an active render target nothing is read and false is returned.
  bool ReadPixels(int sourceX, int sourceY, int width, int height, int destX, int destY);
  // Publishes the texel changes.
  void Apply() { MarkChanged(); }
  // PNG bytes, top row first as image files expect; the one-byte formats are written as grey images.
  std::vector<std::uint8_t> EncodeToPNG() const;
};

}  // namespace engine
