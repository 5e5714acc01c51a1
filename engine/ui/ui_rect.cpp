#include "engine/ui/ui_rect.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {
namespace {

struct Frame {
  Rect rect;
  float scale = 1;
};

Frame OwnFrame(const UiRect& r);

// The rectangle children of this object are anchored in, and the canvas scale that applies to them.
// A rectangle's frame is computed once: asking it for its rectangle and its scale apart would walk
// its parents twice at every level.
Frame ParentFrame(const Transform* parent) {
  if (!parent) return {};
  const SceneObject& object = parent->GetSceneObject();
  if (const auto* canvas = object.GetComponent<Canvas>()) return {canvas->ScreenRect(), canvas->ScaleFactor()};
  if (const auto* rect = object.GetComponent<UiRect>()) return OwnFrame(*rect);
  return ParentFrame(parent->GetParent());
}

Frame OwnFrame(const UiRect& r, const Frame& parent) {
  const Vec2 areaMin = parent.rect.min + r.anchorMin * parent.rect.Size();
  const Vec2 areaMax = parent.rect.min + r.anchorMax * parent.rect.Size();
  const Vec2 size = (areaMax - areaMin) + r.size * parent.scale;
  const Vec2 anchorPoint = areaMin + (areaMax - areaMin) * r.pivot;
  // The transform's scale shrinks or grows the element (and its children) about its pivot.
  const Vec3& local = r.GetTransform().GetLocalScale();
  const Vec2 scaled = size * Vec2(local.x, local.y);
  const Vec2 min = anchorPoint + r.position * parent.scale - r.pivot * scaled;
  return {{min, min + scaled}, parent.scale * local.x};
}

Frame OwnFrame(const UiRect& r) { return OwnFrame(r, ParentFrame(r.GetTransform().GetParent())); }

}  // namespace

Rect UiRect::ScreenRect() const {
  // A rectangle on the canvas object itself is the canvas.
  if (const auto* canvas = GetComponent<Canvas>()) return canvas->ScreenRect();
  return OwnFrame(*this).rect;
}

float UiRect::ScaleFactor() const {
  if (const auto* canvas = GetComponent<Canvas>()) return canvas->ScaleFactor();
  return OwnFrame(*this).scale;
}

void UiRect::SetScreenPosition(const Vec2& pixels) {
  const Frame parent = ParentFrame(GetTransform().GetParent());
  const Frame now = OwnFrame(*this, parent);
  const Vec2 pivotPoint = now.rect.min + pivot * now.rect.Size();
  if (parent.scale > 0) position += (pixels - pivotPoint) / parent.scale;
}

void UiRect::Stretch() {
  anchorMin = Vec2(0);
  anchorMax = Vec2(1);
  position = Vec2(0);
  size = Vec2(0);
}

}  // namespace engine::ui
