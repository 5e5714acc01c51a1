/*
 * Stores texels in one of two arrays, chosen by the format: packed words for RGBA32, single bytes
 * for the others. Reads go through PackedAt, which turns any format into packed RGBA, so GetPixel
 * and ReadPixels need no cases of their own for the source. Changes are published separately from
 * writes: MarkChanged bumps the revision and grows one changed rectangle, which TakeChangedArea
 * hands over and resets. SetPixel and ReadPixels do not publish, so a caller can write many texels
 * and then mark them once.
 */
#include "engine/render/texture.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/render/render_texture.h"

namespace engine {
namespace {

// Rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128. Values outside 0 to 1 are clamped
// first.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::uint8_t AlphaOf(std::uint32_t texel) {
  std::uint8_t b[4];
  std::memcpy(b, &texel, 4);
  return b[3];
}

// Texel i of `t` as packed RGBA, whatever its format.
std::uint32_t PackedAt(const Texture& t, std::size_t i) {
  switch (t.Format()) {
    case TextureFormat::RGBA32:
      return t.Texels()[i];
    case TextureFormat::Alpha8:
      // The multiplication repeats the byte in all four places, and the mask keeps only the alpha
      // place. Taking the mask from PackColor makes this right in either byte order.
      return PackColor(Color(0, 0, 0, 1)) & (std::uint32_t{t.Bytes()[i]} * 0x01010101u);
    case TextureFormat::Mask8:
      return std::uint32_t{t.Bytes()[i]} * 0x01010101u;
  }
  return 0;
}

}  // namespace

std::uint32_t PackColor(const Color& c) {
  const std::uint8_t bytes[4] = {ToByte(c.x), ToByte(c.y), ToByte(c.z), ToByte(c.w)};
  std::uint32_t texel;
  // Copying bytes keeps R, G, B, A in memory order whatever the machine's byte order.
  std::memcpy(&texel, bytes, 4);
  return texel;
}

Color UnpackColor(std::uint32_t texel) {
  std::uint8_t b[4];
  std::memcpy(b, &texel, 4);
  return Color(b[0], b[1], b[2], b[3]) / 255.0f;
}

TexelRect TexelRect::Union(const TexelRect& other) const {
  // Without these two checks an empty rectangle at (0, 0) would stretch the result to the origin.
  if (other.Empty()) return *this;
  if (Empty()) return other;
  return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
}

// Sizes below 1 become 1, so the array in use is never empty.
Texture::Texture(int width, int height, TextureFormat format, const Color& fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), format_(format) {
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  if (format_ == TextureFormat::RGBA32) texels_.assign(count, PackColor(fill));
  else bytes_.assign(count, ToByte(fill.w));
}

Color Texture::GetPixel(int x, int y) const {
  // Checked before the index is formed, since x = width_ would otherwise read the next row.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0);
  return UnpackColor(PackedAt(*this, static_cast<std::size_t>(y) * width_ + x));
}

void Texture::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
  if (format_ == TextureFormat::RGBA32) texels_[i] = PackColor(c);
  else bytes_[i] = ToByte(c.w);
}

void Texture::Fill(const Color& c) {
  if (format_ == TextureFormat::RGBA32) std::fill(texels_.begin(), texels_.end(), PackColor(c));
  else std::fill(bytes_.begin(), bytes_.end(), ToByte(c.w));
  MarkChanged();
}

void Texture::MarkChanged() { MarkChanged({0, 0, width_, height_}); }

void Texture::MarkChanged(const TexelRect& area) {
  ++revision_;
  const TexelRect clamped{std::max(area.x0, 0), std::max(area.y0, 0), std::min(area.x1, width_), std::min(area.y1, height_)};
  // One rectangle covers all changes, so it may take in untouched texels: [0, 2) x [0, 2) and [5,
  // 6) x [5, 6) give [0, 6) x [0, 6).
  changed_ = changed_.Union(clamped);
}

// Taking the area resets it, so a second reader would miss these changes. A new texture reports an
// empty area, so a first upload must send the whole image.
TexelRect Texture::TakeChangedArea() { return std::exchange(changed_, {}); }

Texture2D::Texture2D(int width, int height, TextureFormat format) : Texture(width, height, format) {}

// Texels outside either image are skipped one by one: with sourceX -2, width 5 and destX 0, only
// columns 2 to 4 are written. The result is true even if nothing overlaps. Call Apply afterwards
// to publish.
bool Texture2D::ReadPixels(int sourceX, int sourceY, int width, int height, int destX, int destY) {
  const RenderTexture* source = RenderTexture::Active();
  if (!source) return false;
  for (int y = 0; y < height; ++y) {
    const int sy = sourceY + y, dy = destY + y;
    if (sy < 0 || sy >= source->Height() || dy < 0 || dy >= Height()) continue;
    for (int x = 0; x < width; ++x) {
      const int sx = sourceX + x, dx = destX + x;
      if (sx < 0 || sx >= source->Width() || dx < 0 || dx >= Width()) continue;
      const std::uint32_t texel = PackedAt(*source, static_cast<std::size_t>(sy) * source->Width() + sx);
      const std::size_t d = static_cast<std::size_t>(dy) * Width() + dx;
      if (Format() == TextureFormat::RGBA32) Texels()[d] = texel;
      else Bytes()[d] = AlphaOf(texel);
    }
  }
  return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  const int channels = Format() == TextureFormat::RGBA32 ? 4 : 1;
  const std::size_t rowBytes = static_cast<std::size_t>(Width()) * channels;
  std::vector<std::uint8_t> rows(rowBytes * Height());
  for (int y = 0; y < Height(); ++y) {
    // Rows are flipped here, as row 0 is the bottom one in memory: output row 0 takes row Height()
    // - 1.
    const std::size_t source = static_cast<std::size_t>(Height() - 1 - y) * Width();
    std::uint8_t* dst = rows.data() + static_cast<std::size_t>(y) * rowBytes;
    if (channels == 1) std::memcpy(dst, Bytes() + source, rowBytes);
    else std::memcpy(dst, Texels() + source, rowBytes);
  }
  std::vector<std::uint8_t> png;
  // The callback appends what it is given to `png`, which stays empty if encoding fails.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
      },
      &png, Width(), Height(), channels, rows.data(), static_cast<int>(rowBytes));
  return png;
}

}  // namespace engine
