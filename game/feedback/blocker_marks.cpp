#include "game/feedback/blocker_marks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_rect.h"
#include "framework/helpers/auto_mover.h"
#include "framework/managers/game_manager.h"
#include "game/level/level_manager.h"
#include "game/player/animations_manager.h"
#include "game/player/bump_controller.h"
#include "game/player/bump_manager.h"
#include "game/player/player_character.h"
#include "game/wall/dig_budget.h"

namespace {

using QuarnelEngine::Scripts::Managers::GameManager;

// Strength of the marks on a wall the player has dug into, before it comes near.
constexpr float kDugStrength = 0.6f;
// The marks throb twice a second between three quarters and all of their strength.
constexpr float kPulseHz = 2;
constexpr float kPulseDepth = 0.25f;

}  // namespace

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
    distance = bump->GetTransform().GetPosition().z - player->GetTransform().GetPosition().z;
  const float nearness = std::clamp((fadeInFrom - distance) / (fadeInFrom - fadeInTo), 0.0f, 1.0f);
  if (DigBudget::Instance()->BlockTouchPoints.empty()) return nearness;
  return kDugStrength + (1 - kDugStrength) * nearness;
}

void BlockerMarks::OnAfterUpdate() {
  const float strength = Strength();
  const float pulse = 1 - kPulseDepth * 0.5f * (1 + std::sin(6.2831853f * kPulseHz * engine::Time::TimeSinceStart()));
  for (std::size_t i = 0; i < marks.size(); ++i) {
    engine::ui::Image* mark = marks[i].Get();
    if (!mark) continue;
    const BumpController* sensor = i < bump->_bumps.size() ? bump->_bumps[i].Get() : nullptr;
    const bool show = strength > 0 && sensor && !sensor->IsClear();
    mark->GetSceneObject().SetActive(show);
    if (!show) continue;
    const auto* sphere = sensor->GetComponent<engine::SphereCollider>();
    Place(*mark, sensor->GetTransform(), sphere ? sphere->GetRadius() : 0.2f, strength * pulse);
  }
}

void BlockerMarks::Place(engine::ui::Image& mark, const engine::Transform& sensor, float radius, float alpha) const {
  const engine::Camera* camera = engine::Camera::Main();
  auto* rect = mark.GetComponent<engine::ui::UiRect>();
  if (!camera || !rect) return;
  const engine::Vec3 centre = sensor.GetPosition();
  const engine::Vec2 middle(camera->WorldToScreenPoint(centre));
  const engine::Vec2 edge(camera->WorldToScreenPoint(centre + engine::Vec3(radius, 0, 0)));
  const float scale = rect->ScaleFactor();
  if (scale > 0) rect->size = engine::Vec2(2 * glm::length(edge - middle) / scale);
  rect->SetScreenPosition(middle);
  mark.color = engine::Color(color.x, color.y, color.z, color.w * alpha);
}
