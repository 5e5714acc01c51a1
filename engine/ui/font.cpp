/*
 * Bakes a range of characters from a TrueType file into one mask atlas at a fixed size, then
 * scales those glyphs to measure and place text at the size asked for. Text is decoded from UTF-8
 * and split into lines; Measure and Layout use the same line widths and line height, so a change
 * to one must be made in the other. If loading fails, the font stays empty, Measure gives zero and
 * Layout gives no quads.
 */
#include "engine/ui/font.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>
#include <utf8cpp/utf8.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"

namespace engine::ui {
namespace {

constexpr char32_t kFirst = 32;
constexpr char32_t kLast = 255;  // Latin-1, enough for the game's texts
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Each malformed sequence reads as one U+FFFD, which draws as '?'; the text after it still draws.
std::u32string DecodeUtf8(std::string_view s) { return utf8::utf8to32(utf8::replace_invalid(s)); }

// The views point into `text`, so the caller must keep that string alive while it uses them.
std::vector<std::u32string_view> SplitLines(const std::u32string& text) {
  std::vector<std::u32string_view> lines;
  std::size_t start = 0;
  // Runs one step past the end to close the last line: an empty text gives one empty line, and a
  // text ending in a newline gives an empty line after it.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == U'\n') {
      lines.emplace_back(text.data() + start, i - start);
      start = i + 1;
    }
  }
  return lines;
}

}  // namespace

Font& Font::Default() {
  // Built on the first call and kept, so the atlas is baked once.
  static Font font(kFontPath);
  return font;
}

Font::Font(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    Log::Error(std::string("Can't load the UI font ") + path);
    return;
  }
  auto atlas = std::make_shared<Texture>(kAtlasWidth, kAtlasHeight, TextureFormat::Mask8);
  std::vector<stbtt_packedchar> packed(kLast - kFirst + 1);
  stbtt_pack_context pack;
  bool ok = stbtt_PackBegin(&pack, atlas->Bytes(), kAtlasWidth, kAtlasHeight, 0, 1, nullptr) != 0;
  ok = ok && stbtt_PackFontRange(&pack, ttf.data(), 0, kBakedSize, static_cast<int>(kFirst), static_cast<int>(packed.size()), packed.data()) != 0;
  if (ok) stbtt_PackEnd(&pack);
  if (!ok) {
    Log::Error(std::string("Can't bake the UI font ") + path);
    return;
  }
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
  ascent_ = static_cast<float>(ascent) * scale;
  descent_ = static_cast<float>(descent) * scale;
  lineGap_ = static_cast<float>(lineGap) * scale;
  for (const stbtt_packedchar& p : packed) {
    // Offsets and advance stay in pixels at the baked size, to be scaled at layout; atlas corners
    // become fractions of the atlas size.
    glyphs_.push_back({p.xoff, p.yoff, p.xoff2, p.yoff2, static_cast<float>(p.x0) / kAtlasWidth, static_cast<float>(p.y0) / kAtlasHeight,
                       static_cast<float>(p.x1) / kAtlasWidth, static_cast<float>(p.y1) / kAtlasHeight, p.xadvance});
  }
  // Set last, so a failed load or bake leaves the font with neither atlas nor glyphs.
  atlas_ = std::move(atlas);
}

const Font::Glyph* Font::Find(char32_t codepoint) const {
  if (glyphs_.empty()) return nullptr;
  // Must come before the index below, which counts from kFirst: 'A' (65) is entry 33, while a code
  // under 32 would wrap round.
  if (codepoint < kFirst || codepoint > kLast) codepoint = U'?';
  return &glyphs_[codepoint - kFirst];
}

float Font::LineWidth(std::u32string_view line, float scale) const {
  float width = 0;
  for (char32_t c : line)
    if (const Glyph* g = Find(c)) width += g->advance * scale;
  return width;
}

Vec2 Font::Measure(std::string_view utf8, float size, float lineSpacing) const {
  if (!IsLoaded()) return Vec2(0);
  const float scale = size / kBakedSize;
  const std::u32string text = DecodeUtf8(utf8);
  const auto lines = SplitLines(text);
  float width = 0;
  for (auto line : lines) width = std::max(width, LineWidth(line, scale));
  // The descent is negative for depth below the baseline, so subtracting it adds to the height.
  const float lineHeight = (ascent_ - descent_ + lineGap_) * scale * lineSpacing;
  return {width, lineHeight * static_cast<float>(lines.size())};
}

std::vector<GlyphQuad> Font::Layout(std::string_view utf8, float size, TextAlignment alignment, const Rect& box, float lineSpacing) const {
  std::vector<GlyphQuad> quads;
  if (!IsLoaded() || size <= 0) return quads;
  const float scale = size / kBakedSize;
  const std::u32string text = DecodeUtf8(utf8);
  const auto lines = SplitLines(text);
  const float lineHeight = (ascent_ - descent_ + lineGap_) * scale * lineSpacing;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  const int v = VerticalOf(alignment), h = HorizontalOf(alignment);
  // y grows upward, so text runs down from `top`: a centred block 40 high in a box centred on y =
  // 100 starts at 120.
  const float top = v > 0 ? box.max.y : v < 0 ? box.min.y + blockHeight : box.Center().y + blockHeight * 0.5f;
  float baseline = top - ascent_ * scale;
  for (auto line : lines) {
    const float width = LineWidth(line, scale);
    float pen = h < 0 ? box.min.x : h > 0 ? box.max.x - width : box.Center().x - width * 0.5f;
    for (char32_t c : line) {
      const Glyph* g = Find(c);
      if (!g) continue;
      // A glyph without area adds no quad, yet the pen still moves on by its advance.
      if (g->x1 > g->x0 && g->y1 > g->y0) {
        // Baked offsets grow downward from the baseline, so y1 gives the lower edge, and t1 goes
        // with it to keep the glyph upright.
        quads.push_back({{pen + g->x0 * scale, baseline - g->y1 * scale}, {pen + g->x1 * scale, baseline - g->y0 * scale}, {g->s0, g->t1}, {g->s1, g->t0}});
      }
      pen += g->advance * scale;
    }
    baseline -= lineHeight;
  }
  return quads;
}

}  // namespace engine::ui
