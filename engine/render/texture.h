#pragma once
// Images kept in memory: RGBA with 8 bits per channel, row 0 at the bottom (texture coordinate v = 0),
// which is also the row order GL uploads and reads back. The GL renderer mirrors a texture to the GPU
// whenever its revision changes; headless runs never leave the CPU copy.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// One texel packed as R, G, B, A bytes in memory order.
std::uint32_t PackColor(const Color& c);
Color UnpackColor(std::uint32_t texel);

enum class FilterMode { Point, Bilinear };

class Texture {
 public:
  Texture(int width, int height);
  virtual ~Texture() = default;
  Texture(const Texture&) = default;
  Texture& operator=(const Texture&) = default;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Row-major, bottom row first.
  std::uint32_t* Texels() { return texels_.data(); }
  const std::uint32_t* Texels() const { return texels_.data(); }
  // Outside the image: transparent black.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  void Fill(const Color& c);

  // Bumped whenever the texels change; the GPU copy is refreshed when it differs.
  std::uint64_t Revision() const { return revision_; }
  void MarkChanged() { ++revision_; }

  FilterMode filterMode = FilterMode::Bilinear;

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> texels_;
  std::uint64_t revision_ = 1;
};

enum class TextureFormat { RGBA32, Alpha8 };

// A texture the game fills itself (sprites, read-backs).
class Texture2D : public Texture {
 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
  TextureFormat Format() const { return format_; }
  // Copies a rectangle of the active render target to (destX, destY); Alpha8 keeps alpha only.
  // Without an active render target nothing is read and false is returned.
  bool ReadPixels(int sourceX, int sourceY, int width, int height, int destX, int destY);
  // Publishes the texel changes.
  void Apply() { MarkChanged(); }
  // PNG bytes, top row first as image files expect; Alpha8 is written as a grey image of alpha.
  std::vector<std::uint8_t> EncodeToPNG() const;

 private:
  TextureFormat format_;
};

}  // namespace engine
