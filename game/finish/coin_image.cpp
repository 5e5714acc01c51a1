#include "game/finish/coin_image.h"

#include <memory>
#include <optional>

#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_rect.h"
#include "framework/pooling/poolable_object.h"
#include "game/finish/score_manager.h"

namespace {

constexpr float kFlightSeconds = 1;
// The counter's icon swells by this share as a coin lands in it, and settles within the time.
constexpr float kPulse = 0.35f;
constexpr float kPulseSeconds = 0.3f;

engine::Vec2 PivotPoint(const engine::ui::UiRect& rect) {
  const engine::ui::Rect r = rect.ScreenRect();
  return r.min + rect.pivot * r.Size();
}

}  // namespace

void CoinImage::PulseCounter() {
  engine::ui::UiRect* counter = ScoreManager::Instance()->CoinPosition.Get();
  if (!counter) return;
  // Coins landing in quick succession restart the pulse rather than stack it.
  engine::Transform& icon = counter->GetTransform();
  engine::tweens::Kill(icon);
  icon.SetLocalScale(engine::Vec3(1));
  engine::tweens::PunchScale(icon, engine::Vec3(kPulse), kPulseSeconds, 2);
}

void CoinImage::OnActivate() {
  engine::tweens::Scale(GetTransform(), 1.0f, kFlightSeconds);
  auto* rect = GetComponent<engine::ui::UiRect>();
  const ScoreManager* score = ScoreManager::Instance();
  if (!rect || !score->CoinPosition) return;
  const engine::Vec2 target = PivotPoint(*score->CoinPosition);
  // The start is read on the first update: by then the image stands where the coin was seen.
  auto start = std::make_shared<std::optional<engine::Vec2>>();
  engine::tweens::Float(0, 1, kFlightSeconds, [rect, target, start](float t) {
    if (!*start) *start = PivotPoint(*rect);
    rect->SetScreenPosition(**start + (target - **start) * t);
  }, rect).OnComplete(*this, [this] {
    PulseCounter();
    if (auto* poolable = GetComponent<QuarnelEngine::Scripts::Pooling::PoolableObject>()) poolable->Destroy();
  });
}
