#pragma once
// The UI font, DejaVu Sans, baked once into a coverage atlas with stb_truetype. Layout is plain CPU
// work, so text can be measured and placed headless; the atlas is a texture the renderer uploads.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/ui/text_alignment.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {

struct GlyphQuad {
  Vec2 min{0}, max{0};  // y up
  Vec2 uvMin{0}, uvMax{0};  // atlas coordinates of min and max (atlas rows top first)
};

class Font {
 public:
  // Loaded on first use; when the font file cannot be read an error is logged and texts draw nothing.
  static Font& Default();

  bool IsLoaded() const { return atlas_ != nullptr; }
  // One byte of coverage per texel (Mask8), in the row order of the glyphs' atlas coordinates.
  const std::shared_ptr<Texture>& Atlas() const { return atlas_; }

  // Quads of the glyphs of `utf8` inside `box` (y up), `size` units per line.
  std::vector<GlyphQuad> Layout(std::string_view utf8, float size, TextAlignment alignment, const Rect& box, float lineSpacing = 1) const;
  // Width of the widest line and height of all lines.
  Vec2 Measure(std::string_view utf8, float size, float lineSpacing = 1) const;

 private:
  static constexpr int kAtlasWidth = 1024;
  static constexpr int kAtlasHeight = 1024;
  static constexpr float kBakedSize = 64;

  struct Glyph {
    float x0, y0, x1, y1;  // offsets from the pen at the baseline, baked pixels, y down
    float s0, t0, s1, t1;
    float advance;
  };

  explicit Font(const char* path);
  const Glyph* Find(char32_t codepoint) const;
  float LineWidth(std::u32string_view line, float scale) const;

  std::shared_ptr<Texture> atlas_;
  std::vector<Glyph> glyphs_;  // codepoints kFirst.. in order
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // baked pixels, descent negative
};

}  // namespace engine::ui
