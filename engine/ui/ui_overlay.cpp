#include "engine/ui/ui_overlay.h"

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

OverlayQuad ScreenQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color) {
  return {{{min, 0}, {max.x, min.y, 0}, {max, 0}, {min.x, max.y, 0}}, uvMin, uvMax, color};
}

void CollectWorldText(const Scene& scene, std::uint32_t cullingMask, const Font& font, OverlayList& out) {
  for (Text3D* text : scene.FindAllOfType<Text3D>()) {
    if (!text->IsEnabled() || !(cullingMask >> (text->GetSceneObject().GetLayer() & 31) & 1u) || text->text.empty()) continue;
    const Mat4 model = text->GetTransform().LocalToWorldMatrix();
    // Laid out in local units around the origin; the alignment picks which point sits there.
    for (const GlyphQuad& q : font.Layout(text->text, text->fontSize, text->alignment, Rect{}, text->lineSpacing)) {
      out.Add(font.Atlas(), true,
              {{Vec3(model * Vec4(q.min.x, q.min.y, 0, 1)), Vec3(model * Vec4(q.max.x, q.min.y, 0, 1)),
                Vec3(model * Vec4(q.max.x, q.max.y, 0, 1)), Vec3(model * Vec4(q.min.x, q.max.y, 0, 1))},
               q.uvMin, q.uvMax, text->color});
    }
  }
}

void CollectCanvases(const Scene& scene, const Font& font, OverlayList& out) {
  for (Graphic* g : CollectDrawList(scene)) {
    const UiRect* rect = g->GetComponent<UiRect>();
    if (!rect) continue;
    const Rect r = rect->ScreenRect();
    if (auto* image = dynamic_cast<Image*>(g)) {
      for (const ImageQuad& q : image->Layout(r, rect->ScaleFactor()))
        out.Add(image->sprite, false, ScreenQuad(q.min, q.max, q.uvMin, q.uvMax, image->DrawColor()));
    } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
      const std::shared_ptr<Texture> texture = raw->MainTexture();
      if (!texture) continue;
      const Vec4 uv = raw->UvTransform();
      out.Add(texture, false, ScreenQuad(r.min, r.max, Vec2(uv.x, uv.y), Vec2(uv.x + uv.z, uv.y + uv.w), raw->DrawColor()));
    } else if (auto* text = dynamic_cast<Text*>(g)) {
      for (const GlyphQuad& q : font.Layout(text->text, text->fontSize * rect->ScaleFactor(), text->alignment, r, text->lineSpacing))
        out.Add(font.Atlas(), true, ScreenQuad(q.min, q.max, q.uvMin, q.uvMax, text->DrawColor()));
    }
  }
}

}  // namespace

Overlay CollectOverlay(const Scene& scene) {
  Overlay overlay;
  const Font& font = Font::Default();
  if (const Camera* camera = Camera::Main()) CollectWorldText(scene, camera->cullingMask, font, overlay.world);
  CollectCanvases(scene, font, overlay.screen);
  return overlay;
}

}  // namespace engine::ui
