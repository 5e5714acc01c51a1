#include "game/finish/coin_controller.h"

#include "engine/core/scene_object.h"
#include "game/player/bump_controller.h"

void CoinController::OnFrame() {
  engine::Transform* parent = GetTransform().GetParent();
  if (!parent || !_coin) return;
  const auto* sensor = parent->GetSceneObject().GetComponent<BumpController>();
  if (!sensor || !sensor->IsClear()) return;
  _coin->SetActive(true);
  _coin->GetTransform().SetEulerAngles({0, 0, 0});
}
