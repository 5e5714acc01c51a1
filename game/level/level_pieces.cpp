/*
 * Hands out the current level's pieces one request at a time: the obstacle groups in order, the
 * finish line once, and then nothing. A group is a root object with a clone of the template for
 * each occupied lane, moved as a whole by one mover on the root. Adding a lane also re-arms the
 * run, so the shadow figure, bump test, touch budget and trigger count start over for the new
 * wall. The indices and _finished carry progress from one request to the next.
 */
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "framework/helpers/auto_mover.h"
#include "framework/managers/game_manager.h"
#include "framework/pooling/die.h"
#include "game/level/level_manager.h"
#include "game/player/animations_manager.h"
#include "game/player/bump_manager.h"
#include "game/wall/dig_budget.h"

using QuarnelEngine::Scripts::Helpers::AutoMover;
using QuarnelEngine::Scripts::Managers::GameManager;

engine::SceneObject* LevelManager::GetFromPool(LevelManagerObjectType objectType) {
  const int obstacleCount = static_cast<int>(_currentLevelData.Obstacles.size());
  const int roadCount = static_cast<int>(_currentLevelData.Roads.size());
  if (objectType == LevelManagerObjectType::Obstacles) {
    if (_obstacleIndex < obstacleCount)
      return GetObstacleGroup(_currentLevelData.Obstacles[static_cast<std::size_t>(_obstacleIndex++)]);
    if (!_finished) return GetFinishLine();
    // The index runs on past the end: with 3 obstacles the finish line leaves it at 3, and the
    // next obstacle request makes it 4.
    ++_obstacleIndex;
    return nullptr;
  }
  // A road request (and any other kind) is answered with the finish line, once.
  if (!_finished) return GetFinishLine();
  if (objectType == LevelManagerObjectType::Roads && _roadIndex >= roadCount)
    ++_roadIndex;
  else if (_obstacleIndex >= obstacleCount)
    ++_obstacleIndex;
  return nullptr;
}

// Sets _finished before the lookup, so a level without a finish line logs its error once and later
// requests do not try again.
engine::SceneObject* LevelManager::GetFinishLine() {
  _finished = true;
  engine::SceneObject* finishLine = _currentLevelData.FinishLine.Get();
  if (!finishLine) {
    engine::Log::Error("Can't find the finish line of level " + std::to_string(_currentLevelData.Level));
    return nullptr;
  }
  return GetOrAddPool(*finishLine, std::nullopt)->Get();
}

engine::SceneObject* LevelManager::GetObstacleGroup(const ObstacleForEditor& obstacle) {
  if (!obstacle.Template) return nullptr;
  engine::SceneObject* root = GetSceneObject().GetScene().CreateObject(obstacle.Template->GetName() + "Root");
  root->AddComponent<Die>();
  // Groups that passed the destroyer are gone already; the list holds the few still on the road.
  std::erase_if(_obstacleGroups, [](const engine::Ref<engine::SceneObject>& group) { return !group; });
  _obstacleGroups.emplace_back(root);
  using enum ObstaclePlacement;
  // Each added lane takes over the shadow figure, so the last one listed keeps it: for
  // LeftAndCenter that is the centre clone.
  const auto lanes = [&](std::initializer_list<ObstaclePlacement> placements) {
    for (ObstaclePlacement lane : placements) AddObstacle(*root, obstacle, lane);
  };
  switch (obstacle.ObstaclePlacement) {
    case Left: lanes({Left}); break;
    case Center: lanes({Center}); break;
    case Right: lanes({Right}); break;
    case LeftAndCenter: lanes({Left, Center}); break;
    case CenterAndRight: lanes({Center, Right}); break;
    case LeftAndRight: lanes({Left, Right}); break;
    case LeftCenterRight: lanes({Left, Center, Right}); break;
    // None leaves a root without lanes or mover, and nothing is re-armed.
    default: break;
  }
  return root;
}

void LevelManager::AddObstacle(engine::SceneObject& root, const Obstacle& obstacle, ObstaclePlacement placement) {
  if (!obstacle.Template) return;
  // 1-2. A plain clone at ground height (placed before its handlers run), joining the group where it stands.
  const engine::Transform& source = obstacle.Template->GetTransform();
  const engine::Vec3 at = source.GetPosition();
  engine::SceneObject* clone = GetSceneObject().GetScene().Instantiate(*obstacle.Template, {at.x, 0, at.z}, source.GetRotation());
  engine::Transform& lane = clone->GetTransform();
  clone->SetActive(true);
  lane.SetParent(&root.GetTransform());

  // 3. One mover per group, toward the character.
  auto* mover = root.GetComponent<AutoMover>();
  // The first lane creates the mover; further lanes of the group find it here and share it.
  if (!mover) {
    mover = root.AddComponent<AutoMover>();
    mover->Speed = 14;
    mover->Direction = {0, 0, -1};
    mover->MovementSpace = engine::Space::World;
  }

  // 4-8. Re-arm the run for this wall.
  GameManager* game = GameManager::Instance();
  // The offset is local to the clone, so it is set after the parenting. As a child, the figure
  // also follows the sideways shift at the end.
  if (engine::SceneObject* shadow = game->ShadowCharacter.Get()) {
    shadow->GetTransform().SetParent(&lane);
    shadow->GetTransform().SetLocalPosition({0, -0.52f, -10});
  }
  if (BumpManager* bump = game->BumpCharacter.Get()) bump->SetAutoMover(mover);
  DigBudget::Instance()->BlockTouchPoints = {};
  // Must be 0 before StopDance starts, which gives up at once on any other count and would leave
  // the figures dancing.
  game->RigTriggerCount = 0;
  game->IsBump = false;
  if (game->IsPassedParticle) game->IsPassedParticle->Stop();
  if (AnimationsManager) AnimationsManager->StartRoutine(AnimationsManager->StopDance());
  StartRoutine(SetCoin());

  // 9. The lane's place across the track.
  engine::Vec3 local = lane.GetLocalPosition();
  // With the default Space of 1.3, a clone at local x 0 moves to 1.3 for Right and to -1.3 for
  // Left; Center stays put.
  if (placement == ObstaclePlacement::Right) local.x += obstacle.Space;
  if (placement == ObstaclePlacement::Left) local.x -= obstacle.Space;
  lane.SetLocalPosition(local);
}
