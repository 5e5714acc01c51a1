#include "game/feedback/blocker_marks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_rect.h"
#include "framework/helpers/auto_mover.h"
#include "framework/managers/game_manager.h"
#include "game/level/level_manager.h"
#include "game/player/animations_manager.h"
#include "game/player/bump_controller.h"
#include "game/player/bump_manager.h"
#include "game/player/player_character.h"
#include "game/player/player_figures.h"
#include "game/wall/dig_budget.h"

namespace {

using QuarnelEngine::Scripts::Managers::GameManager;

// Strength of the marks on a far wall, undug and dug into.
constexpr float kFarStrength = 0.4f;
constexpr float kDugStrength = 0.6f;
// The marks throb twice a second between three quarters and all of their strength.
constexpr float kPulseHz = 2;
constexpr float kPulseDepth = 0.25f;

}  // namespace

float BlockerMarks::FaceZ() const { return bump->GetTransform().GetPosition().z - player::kWallDepth / 2; }

bool BlockerMarks::IsShown(std::size_t sensor) const {
  return sensor < marks.size() && marks[sensor] && marks[sensor]->GetSceneObject().IsActiveSelf();
}

float BlockerMarks::Strength() const {
  const GameManager* game = GameManager::Instance();
  const LevelManager* level = LevelManager::Instance();
  // The test that the sensors feed runs only while armed, and only a frozen pose is worth digging to.
  if (!game->IsGameInProgress() || !bump || !bump->_autoMover || !bump->_updateEnabled) return 0;
  if (!level->AnimationsManager || !level->AnimationsManager->IsFrozen()) return 0;
  float distance = fadeInFrom;
  if (const PlayerCharacter* player = game->PlayerCharacter.Get())
    distance = FaceZ() - player->GetTransform().GetPosition().z;
  const float nearness = std::clamp((fadeInFrom - distance) / (fadeInFrom - fadeInTo), 0.0f, 1.0f);
  const float far = DigBudget::Instance()->BlockTouchPoints.empty() ? kFarStrength : kDugStrength;
  return far + (1 - far) * nearness;
}

void BlockerMarks::OnAfterUpdate() {
  const float strength = Strength();
  const float pulse = 1 - kPulseDepth * 0.5f * (1 + std::sin(6.2831853f * kPulseHz * engine::Time::TimeSinceStart()));
  const bool seen = engine::Runtime::Current().FramesSeen();
  for (std::size_t i = 0; i < marks.size(); ++i) {
    engine::ui::Image* mark = marks[i].Get();
    if (!mark) continue;
    // Mostly nothing shows: the sensors are looked at only while the marks could.
    const BumpController* sensor = strength > 0 && i < bump->_bumps.size() ? bump->_bumps[i].Get() : nullptr;
    const auto* capsule = sensor ? sensor->GetComponent<engine::CapsuleCollider>() : nullptr;
    const bool show = capsule && !sensor->IsClear();
    mark->GetSceneObject().SetActive(show);
    if (show && seen) Place(*mark, *capsule, strength * pulse);
  }
}

void BlockerMarks::Place(engine::ui::Image& mark, const engine::CapsuleCollider& capsule, float alpha) const {
  const engine::Camera* camera = engine::Camera::Main();
  auto* rect = mark.GetComponent<engine::ui::UiRect>();
  const auto* area = GetComponent<engine::ui::UiRect>();
  if (!camera || !rect || !area) return;
  // On the face, where the silhouette is dug, not in the wall's middle where the sensor stands.
  engine::CapsuleCollider::Segment segment = capsule.WorldSegment();
  segment.a.z = segment.b.z = FaceZ();
  const engine::Vec2 a(camera->WorldToScreenPoint(segment.a));
  const engine::Vec2 b(camera->WorldToScreenPoint(segment.b));
  const engine::Vec3 middle = (segment.a + segment.b) * 0.5f;
  const float parentScale = area->ScaleFactor();
  // A thin arm's outline is drawn a little wider than the arm, so that it still reads.
  const float radius = std::max(glm::length(engine::Vec2(camera->WorldToScreenPoint(middle + engine::Vec3(segment.radius, 0, 0))) -
                                            engine::Vec2(camera->WorldToScreenPoint(middle))),
                                minRadius * parentScale);
  if (!(radius > 0) || !(parentScale > 0) || !(mark.spriteBorder.x > 0)) return;
  // Scaled so that the sprite's corners, spriteBorder texels across, span the radius on the screen.
  const float scale = radius / (mark.spriteBorder.x * parentScale);
  rect->GetTransform().SetLocalScale(engine::Vec3(scale, scale, 1));
  rect->size = engine::Vec2(glm::length(b - a) + 2 * radius, 2 * radius) / (parentScale * scale);
  rect->SetScreenPosition((a + b) * 0.5f);
  mark.rotation = glm::degrees(std::atan2(b.y - a.y, b.x - a.x));
  mark.color = engine::Color(color.x, color.y, color.z, color.w * alpha);
}
