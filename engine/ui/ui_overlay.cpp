/*
 * Turns the scene's texts and images into textured quads for the renderer, in two lists: world
 * texts as points in world space, canvas graphics as pixels. Both text paths lay out glyphs with
 * the shared font and emit the outline before the glyphs, since later quads cover earlier ones.
 * Canvas graphics keep the order of the draw list.
 */
#include "engine/ui/ui_overlay.h"

#include <cmath>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_3d.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {
namespace {

// Corners run counter-clockwise from the lower left, the same order the world texts use.
OverlayQuad ScreenQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color) {
  return {{{min, 0}, {max.x, min.y, 0}, {max, 0}, {min.x, max.y, 0}}, uvMin, uvMax, color};
}

// Turning 90 degrees takes an offset of (1, 0) from the centre to (0, 1), counter-clockwise with y
// up.
void Turn(OverlayQuad& quad, Vec2 centre, float degrees) {
  const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
  for (Vec3& corner : quad.corners) {
    const Vec2 d = Vec2(corner) - centre;
    corner = Vec3(centre + Vec2(c * d.x - s * d.y, s * d.x + c * d.y), 0);
  }
}

// The glyphs again in the outline colour, shifted round a circle of the outline's width, under the
// text itself. Eight shifts close the rim for widths up to a few pixels.
template <class Emit>
void EmitOutline(const std::vector<GlyphQuad>& glyphs, float width, const Color& color, Emit emit) {
  // Written as negated comparisons so that a NaN width or alpha also draws no outline.
  if (!(width > 0) || !(color.w > 0)) return;
  constexpr int kShifts = 8;
  for (int k = 0; k < kShifts; ++k) {
    // Steps of 45 degrees: k = 2 shifts the glyphs straight up by the width.
    const float angle = 6.2831853f * static_cast<float>(k) / kShifts;
    const Vec2 shift(std::cos(angle) * width, std::sin(angle) * width);
    for (const GlyphQuad& q : glyphs) emit(GlyphQuad{q.min + shift, q.max + shift, q.uvMin, q.uvMax}, color);
  }
}

void CollectWorldText(const Scene& scene, std::uint32_t cullingMask, const Font& font, OverlayList& out) {
  for (Text3D* text : scene.FindAllOfType<Text3D>()) {
    // The mask has one bit per layer; & 31 keeps the shift within its 32 bits.
    if (!text->IsEnabled() || !(cullingMask >> (text->GetSceneObject().GetLayer() & 31) & 1u) || text->text.empty()) continue;
    const Mat4 model = text->GetTransform().LocalToWorldMatrix();
    auto emit = [&](const GlyphQuad& q, const Color& color) {
      out.Add(font.Atlas(), true,
              {{Vec3(model * Vec4(q.min.x, q.min.y, 0, 1)), Vec3(model * Vec4(q.max.x, q.min.y, 0, 1)),
                Vec3(model * Vec4(q.max.x, q.max.y, 0, 1)), Vec3(model * Vec4(q.min.x, q.max.y, 0, 1))},
               q.uvMin, q.uvMax, color});
    };
    // Laid out in local units around the origin; the alignment picks which point sits there.
    const std::vector<GlyphQuad> glyphs = font.Layout(text->text, text->fontSize, text->alignment, Rect{}, text->lineSpacing);
    // The outline's alpha is multiplied by the text's, so fading the text fades its rim too: 0.8
    // at a text alpha of 0.5 draws at 0.4.
    EmitOutline(glyphs, text->outlineWidth, text->outlineColor * Vec4(1, 1, 1, text->color.w), emit);
    for (const GlyphQuad& q : glyphs) emit(q, text->color);
  }
}

void CollectCanvases(const Scene& scene, const Font& font, OverlayList& out) {
  for (Graphic* g : CollectDrawList(scene)) {
    const UiRect* rect = g->GetComponent<UiRect>();
    if (!rect) continue;
    const Rect r = rect->ScreenRect();
    if (auto* image = dynamic_cast<Image*>(g)) {
      for (const ImageQuad& q : image->Layout(r, rect->ScaleFactor())) {
        OverlayQuad quad = ScreenQuad(q.min, q.max, q.uvMin, q.uvMax, image->DrawColor());
        // Every piece turns about the whole rectangle's centre, not its own, so a sliced image
        // stays in one piece.
        if (image->rotation != 0) Turn(quad, r.Center(), image->rotation);
        out.Add(image->sprite, false, quad);
      }
    } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
      const std::shared_ptr<Texture> texture = raw->MainTexture();
      if (!texture) continue;
      const Vec4 uv = raw->UvTransform();
      // The transform gives offset and scale, the quad wants end points: (1, 0, -1, 1) runs u from
      // 1 to 0 and v from 0 to 1.
      out.Add(texture, false, ScreenQuad(r.min, r.max, Vec2(uv.x, uv.y), Vec2(uv.x + uv.z, uv.y + uv.w), raw->DrawColor()));
    } else if (auto* text = dynamic_cast<Text*>(g)) {
      const float scale = rect->ScaleFactor();
      auto emit = [&](const GlyphQuad& q, const Color& color) { out.Add(font.Atlas(), true, ScreenQuad(q.min, q.max, q.uvMin, q.uvMax, color)); };
      // The rectangle is already in pixels, so the font size and the outline width are scaled from
      // canvas units to match it.
      const std::vector<GlyphQuad> glyphs = font.Layout(text->text, text->fontSize * scale, text->alignment, r, text->lineSpacing);
      // The tint applies here as it does to the glyphs, so a tinted text changes together with its
      // rim.
      EmitOutline(glyphs, text->outlineWidth * scale, text->outlineColor * text->tint * Vec4(1, 1, 1, text->color.w), emit);
      for (const GlyphQuad& q : glyphs) emit(q, text->DrawColor());
    }
  }
}

}  // namespace

Overlay CollectOverlay(const Scene& scene) {
  Overlay overlay;
  const Font& font = Font::Default();
  // Without a main camera there is no culling mask to go by: world texts are left out, while the
  // canvases are still collected.
  if (const Camera* camera = Camera::Main()) CollectWorldText(scene, camera->cullingMask, font, overlay.world);
  CollectCanvases(scene, font, overlay.screen);
  return overlay;
}

}  // namespace engine::ui
