#include "game/scene/coin_setup.h"

#include "engine/core/scene.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/primitives.h"
#include "game/finish/coin.h"
#include "game/finish/coin_controller.h"
#include "game/level/level_manager.h"
#include "game/player/bump_controller.h"
#include "game/player/bump_manager.h"
#include "game/scene/shapes.h"

namespace scene {
namespace {

constexpr float kCoinRadius = 0.2f;
// The bones whose sensors carry a coin: they lie inside the character's body as it passes.
constexpr const char* kCoinBones[] = {"Head", "Chest"};

}  // namespace

void BuildCoins(engine::Scene& s, const BumpManager& bump, LevelManager& level) {
  for (const auto& sensor : bump._bumps) {
    if (!sensor) continue;
    const engine::Transform* bone = sensor->GetTransform().GetParent();
    bool carries = false;
    for (const char* name : kCoinBones) carries = carries || (bone && bone->GetSceneObject().GetName() == name);
    if (!carries) continue;
    engine::SceneObject* coin = s.CreateObject("Coin", &sensor->GetTransform());
    auto* trigger = coin->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(kCoinRadius);
    trigger->SetIsTrigger(true);
    coin->AddComponent<Coin>();
    // Upright and facing the camera: the disc's axis along z.
    engine::SceneObject* face = Shape(s, "Coin Face", &coin->GetTransform(), engine::MakeCylinderMesh(kCoinRadius, 0.06f), {1, 0.8f, 0.1f, 1},
                                      engine::Vec3(0, 0, 0));
    face->GetTransform().SetLocalEulerAngles(engine::Vec3(90, 0, 0));
    level.Coin.emplace_back(coin);
    // Beside the coin under the sensor: shows the coin again once the sensor has been clear of the wall.
    s.CreateObject("Coin Controller", &sensor->GetTransform())->AddComponent<CoinController>()->_coin = coin;
  }
}

}  // namespace scene
