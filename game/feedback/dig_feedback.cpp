#include "game/feedback/dig_feedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "framework/managers/sound_manager.h"
#include "game/wall/destructible_terrain_manager.h"
#include "game/wall/destructible_trunk.h"
#include "game/wall/dig_budget.h"
#include "game/wall/runtime_circle_clipper.h"
#include "game/wall/touch_utility.h"

namespace {

// How quickly the heard speed follows the finger, per second: quick, yet without steps a frame apart.
constexpr float kSpeedFollow = 12;
// Dust starts a little in front of the face, toward the camera.
constexpr float kDustLift = 0.05f;

bool OnFace(const DestructibleTrunk& wall, const engine::Vec2& point) {
  const engine::Vec3 corner = wall.GetTransform().GetPosition();
  return point.x >= corner.x && point.x <= corner.x + wall.width && point.y >= corner.y && point.y <= corner.y + wall.height;
}

}  // namespace

float DigFeedback::SpeedShare() const { return fullSpeed > 0 ? std::clamp(speed_ / fullSpeed, 0.0f, 1.0f) : 1.0f; }

void DigFeedback::OnAfterUpdate() {
  const DestructibleTrunk* wall = DestructibleTerrainManager::Instance().CurrentWall();
  const engine::Touch touch = TouchUtility::TouchCount() > 0 ? TouchUtility::GetTouch(0) : engine::Touch{};
  // A finger that lifts this frame digs no more.
  const bool touching = touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
  const bool began = touching && touch.phase == engine::TouchPhase::Began;

  const float dt = engine::Time::DeltaTime();
  if (touching && !began && dt > 0) {
    const float raw = glm::length(touch.position - lastScreen_) / static_cast<float>(engine::Screen::Height()) / dt;
    speed_ += (raw - speed_) * std::min(1.0f, kSpeedFollow * dt);
  } else {
    speed_ = 0;
  }
  if (touching) lastScreen_ = touch.position;

  const bool budgetLeft = DigBudget::Instance()->HasBudgetLeft();
  const bool working = clipper && clipper->IsEnabled() && wall && touching;
  const bool cut = working && (began || clipper->previousTouchPoint != lastCut_);
  if (clipper) lastCut_ = clipper->previousTouchPoint;
  const bool onWall = working && OnFace(*wall, clipper->currentTouchPoint);

  if (cut && onWall && dust) {
    dust->GetTransform().SetPosition(engine::Vec3(clipper->currentTouchPoint, wall->GetTransform().GetPosition().z - kDustLift));
    dust->Emit(dustPerCut);
  }
  // A cut that spends the last of the budget still scrapes; the next frame is silent.
  SetScraping(onWall && (budgetLeft || cut));
  SetVolumes();
}

void DigFeedback::OnDeactivate() { SetScraping(false); }

void DigFeedback::SetScraping(bool scraping) {
  if (scraping == scraping_) return;
  scraping_ = scraping;
  for (engine::AudioSource* source : {slowScrape.Get(), fastScrape.Get()}) {
    if (!source) continue;
    if (!scraping) {
      source->Stop();
      continue;
    }
    source->SetLoop(true);
    source->SetVolume(0);
    source->Play();
  }
}

void DigFeedback::SetVolumes() {
  if (!scraping_) return;
  const float share = SpeedShare();
  const float loudness = maxVolume * std::sqrt(share);
  // The effects switch of the menu silences the scrape with the other effects.
  const auto* effects = QuarnelEngine::Scripts::Managers::SoundManager::Instance()->SfxSource.Get();
  const bool mute = effects && effects->GetMute();
  if (slowScrape) {
    slowScrape->SetMute(mute);
    slowScrape->SetVolume(loudness * (1 - share));
  }
  if (fastScrape) {
    fastScrape->SetMute(mute);
    fastScrape->SetVolume(loudness * share);
  }
}
