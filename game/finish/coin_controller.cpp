/*
 * Each frame the sensor is looked up again if the parent has changed, then its clear state is
 * compared with the one stored last frame, so the coin is activated only on the change.
 */
#include "game/finish/coin_controller.h"

#include "engine/core/scene_object.h"
#include "game/player/bump_controller.h"

void CoinController::OnFrame() {
  engine::Transform* parent = GetTransform().GetParent();
  if (!parent) sensor_ = nullptr;
  else if (!sensor_ || &sensor_->GetSceneObject() != &parent->GetSceneObject()) sensor_ = parent->GetSceneObject().GetComponent<BumpController>();
  const BumpController* sensor = sensor_.Get();
  if (!sensor || !_coin) return;
  const bool clear = sensor->IsClear();
  const bool turnedClear = clear && !_wasClear;
  _wasClear = clear;
  if (!turnedClear) return;
  _coin->SetActive(true);
  _coin->GetTransform().SetEulerAngles({0, 0, 0});
}
