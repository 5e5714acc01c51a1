/*
 * Flash writes the item's current value into the label, shows it enlarged and restarts the clock;
 * OnFrame then shrinks, holds, fades and finally hides it. The label's own active flag marks a
 * running flash, so nothing is animated while it is hidden, and a second Flash simply starts over.
 */
#include "game/flow/purchase_flash.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "framework/managers/data_manager.h"
#include "game/flow/purchasable.h"

namespace {
// Seconds of the pop from large to its size, and of the fade at the end.
constexpr float kPop = 0.25f;
constexpr float kFade = 0.5f;
constexpr float kPopScale = 1.8f;
}  // namespace

void PurchaseFlash::Flash() {
  if (!_item || !_valueText) return;
  const auto* data = QuarnelEngine::Scripts::Managers::DataManager::Instance();
  _valueText->text = ValueText(_item->Type, data->MaxStackCount, data->FirstCubeValue, data->Income);
  _valueText->GetSceneObject().SetActive(true);
  _valueText->GetTransform().SetLocalScale(engine::Vec3(kPopScale));
  _valueText->color.w = 1;
  elapsed_ = 0;
}

void PurchaseFlash::OnFrame() {
  engine::ui::Text* text = _valueText.Get();
  if (!text || !text->GetSceneObject().IsActiveSelf()) return;
  // Checked before animating, so the label is hidden on the first frame at or past Duration.
  if (elapsed_ >= Duration) {
    text->GetSceneObject().SetActive(false);
    return;
  }
  const float pop = std::min(elapsed_ / kPop, 1.0f);
  // Linear from 1.8 to 1: halfway through the pop, at 0.125 s, the scale is 1.4.
  text->GetTransform().SetLocalScale(engine::Vec3(kPopScale + (1 - kPopScale) * pop));
  // Stays at 1 until half a second is left, then falls to 0; with a Duration of 1.4 the fade
  // starts at 0.9 s.
  text->color.w = std::clamp((Duration - elapsed_) / kFade, 0.0f, 1.0f);
  elapsed_ += engine::Time::DeltaTime();
}
