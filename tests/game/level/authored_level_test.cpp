// The authored level's pooled pieces: each one goes back, when its lifetime is up, to the pool its
// spawner takes it from. An empty PoolName would be a pool of its own, which the spawner never
// draws from, so its pool would clone a new piece for every one that comes.
#include <gtest/gtest.h>

#include "framework/pooling/poolable_object.h"
#include "game/level/level_manager.h"
#include "support/headless_game.h"

namespace {

using QuarnelEngine::Scripts::Pooling::PoolableObject;

TEST(AuthoredLevelTest, PooledPiecesReturnToTheirSpawnersPool) {
  HeadlessGame game;
  LevelManager* level = LevelManager::Instance();
  std::vector<engine::SceneObject*> pieces;
  for (const TrackForEditor& track : level->Tracks) pieces.push_back(track.Template.Get());
  pieces.push_back(level->DefaultFinishLine.Get());
  for (engine::SceneObject* piece : pieces) {
    ASSERT_NE(piece, nullptr);
    const auto* poolable = piece->GetComponent<PoolableObject>();
    if (!poolable) continue;
    EXPECT_EQ(level->GetOrAddPool(*piece, poolable->PoolName), level->GetOrAddPool(*piece, std::nullopt)) << piece->GetName();
  }
}

}  // namespace
