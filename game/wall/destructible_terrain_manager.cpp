/*
 * Keeps a list of subjects for each scene and passes a clip to the last entry; with an empty list
 * the clip does nothing.
 */
#include "game/wall/destructible_terrain_manager.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "game/wall/destructible_trunk.h"

DestructibleTerrainManager& DestructibleTerrainManager::Instance() { return Of(engine::Runtime::Current().GetScene()); }

DestructibleTerrainManager& DestructibleTerrainManager::Of(engine::Scene& scene) { return scene.Local<DestructibleTerrainManager>(); }

void DestructibleTerrainManager::AddSubject(IDestructible* subject) {
  // Erasing first keeps a subject that joins again from being listed twice: adding A to [A, B]
  // gives [B, A], and clips then reach A.
  std::erase(subjectList, subject);
  subjectList.push_back(subject);
}

void DestructibleTerrainManager::RemoveSubject(const IDestructible* subject) {
  std::erase(subjectList, subject);
}

void DestructibleTerrainManager::ClearSubjects() { subjectList.clear(); }

DestructibleTrunk* DestructibleTerrainManager::CurrentWall() const { return dynamic_cast<DestructibleTrunk*>(Current()); }

void DestructibleTerrainManager::Clip(const IClip& clipper, ClipType type) {
  if (IDestructible* subject = Current()) subject->ExecuteClip(clipper, type);
}
