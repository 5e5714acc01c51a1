// Draws the application icon, a wall with a dancer's silhouette dug out of it, as square PNGs:
//   draw_icon FOLDER SIZE...   writes FOLDER/SIZE.png for each size (in pixels).
// Shapes are distance functions in a unit square, sampled 4 x 4 times per pixel, so every size
// is drawn sharp rather than scaled.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Vec {
  float x, y;
};
struct Rgba {
  float r, g, b, a;
};

Rgba Mix(Rgba a, Rgba b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t}; }

float Capsule(Vec p, Vec a, Vec b, float radius) {
  const Vec ab{b.x - a.x, b.y - a.y}, ap{p.x - a.x, p.y - a.y};
  const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
  return std::hypot(ap.x - ab.x * t, ap.y - ab.y * t) - radius;
}

float RoundedBox(Vec p, Vec centre, Vec half, float radius) {
  const float qx = std::abs(p.x - centre.x) - half.x + radius, qy = std::abs(p.y - centre.y) - half.y + radius;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The dancer in a pose: one arm raised, one out, a leg kicked aside (y grows downward).
float Dancer(Vec p) {
  const Vec neck{0.50f, 0.37f}, hip{0.50f, 0.58f};
  float d = std::hypot(p.x - 0.50f, p.y - 0.27f) - 0.075f;
  d = std::min(d, Capsule(p, neck, hip, 0.06f));
  d = std::min(d, Capsule(p, {0.50f, 0.40f}, {0.33f, 0.24f}, 0.04f));
  d = std::min(d, Capsule(p, {0.50f, 0.40f}, {0.71f, 0.47f}, 0.04f));
  d = std::min(d, Capsule(p, hip, {0.41f, 0.80f}, 0.045f));
  d = std::min(d, Capsule(p, hip, {0.68f, 0.74f}, 0.045f));
  return d;
}

Rgba Sample(Vec p) {
  const Rgba clear{0, 0, 0, 0};
  if (RoundedBox(p, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.18f) > 0) return clear;
  const Rgba sky = Mix({0.37f, 0.78f, 0.95f, 1}, {0.16f, 0.50f, 0.83f, 1}, p.y);
  if (RoundedBox(p, {0.5f, 0.5f}, {0.38f, 0.40f}, 0.04f) > 0) return sky;
  const float hole = Dancer(p);
  if (hole < 0) return sky;
  // The dug edge shows the wall's depth, the face its bricks' warm orange.
  if (hole < 0.025f) return {0.55f, 0.27f, 0.10f, 1};
  return Mix({0.98f, 0.66f, 0.25f, 1}, {0.93f, 0.50f, 0.18f, 1}, p.y);
}

bool Draw(int size, const std::string& file) {
  constexpr int kSamples = 4;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Rgba sum{0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Rgba c = Sample({(x + (sx + 0.5f) / kSamples) / size, (y + (sy + 0.5f) / kSamples) / size});
          sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
      unsigned char* out = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
      const float alpha = sum.a / (kSamples * kSamples);
      // Colours are averaged weighted by coverage, so the transparent corners add no dark fringe.
      const float scale = sum.a > 0 ? 1.0f / sum.a : 0.0f;
      out[0] = static_cast<unsigned char>(std::lround(sum.r * scale * 255));
      out[1] = static_cast<unsigned char>(std::lround(sum.g * scale * 255));
      out[2] = static_cast<unsigned char>(std::lround(sum.b * scale * 255));
      out[3] = static_cast<unsigned char>(std::lround(alpha * 255));
    }
  return stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: draw_icon FOLDER SIZE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const std::string file = std::string(argv[1]) + "/" + argv[i] + ".png";
    if (size < 1 || size > 4096 || !Draw(size, file)) {
      std::fprintf(stderr, "draw_icon: could not draw %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
