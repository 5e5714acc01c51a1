#include "engine/render/texture.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "engine/render/render_texture.h"

namespace engine {

std::uint32_t PackColor(const Color& c) {
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(byte(c.x)), static_cast<std::uint8_t>(byte(c.y)),
                                 static_cast<std::uint8_t>(byte(c.z)), static_cast<std::uint8_t>(byte(c.w))};
  std::uint32_t texel;
  std::memcpy(&texel, bytes, 4);
  return texel;
}

Color UnpackColor(std::uint32_t texel) {
  std::uint8_t b[4];
  std::memcpy(b, &texel, 4);
  return Color(b[0], b[1], b[2], b[3]) / 255.0f;
}

Texture::Texture(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      texels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0);
  return UnpackColor(texels_[static_cast<std::size_t>(y) * width_ + x]);
}

void Texture::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  texels_[static_cast<std::size_t>(y) * width_ + x] = PackColor(c);
}

void Texture::Fill(const Color& c) {
  std::fill(texels_.begin(), texels_.end(), PackColor(c));
  MarkChanged();
}

Texture2D::Texture2D(int width, int height, TextureFormat format) : Texture(width, height), format_(format) {}

bool Texture2D::ReadPixels(int sourceX, int sourceY, int width, int height, int destX, int destY) {
  const RenderTexture* source = RenderTexture::Active();
  if (!source) return false;
  const std::uint32_t alphaOnly = PackColor(Color(0, 0, 0, 1));
  for (int y = 0; y < height; ++y) {
    const int sy = sourceY + y, dy = destY + y;
    if (sy < 0 || sy >= source->Height() || dy < 0 || dy >= Height()) continue;
    for (int x = 0; x < width; ++x) {
      const int sx = sourceX + x, dx = destX + x;
      if (sx < 0 || sx >= source->Width() || dx < 0 || dx >= Width()) continue;
      std::uint32_t texel = source->Texels()[static_cast<std::size_t>(sy) * source->Width() + sx];
      if (format_ == TextureFormat::Alpha8) texel &= alphaOnly;
      Texels()[static_cast<std::size_t>(dy) * Width() + dx] = texel;
    }
  }
  return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  const int channels = format_ == TextureFormat::Alpha8 ? 1 : 4;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(Width()) * Height() * channels);
  for (int y = 0; y < Height(); ++y) {
    const std::uint32_t* src = Texels() + static_cast<std::size_t>(Height() - 1 - y) * Width();
    std::uint8_t* dst = rows.data() + static_cast<std::size_t>(y) * Width() * channels;
    for (int x = 0; x < Width(); ++x) {
      if (channels == 1) {
        std::uint8_t b[4];
        std::memcpy(b, &src[x], 4);
        dst[x] = b[3];
      } else {
        std::memcpy(dst + 4 * x, &src[x], 4);
      }
    }
  }
  std::vector<std::uint8_t> png;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
      },
      &png, Width(), Height(), channels, rows.data(), Width() * channels);
  return png;
}

}  // namespace engine
