#include "game/wall/destructible_terrain_manager.h"

#include <algorithm>

DestructibleTerrainManager& DestructibleTerrainManager::Instance() {
  static DestructibleTerrainManager instance;
  return instance;
}

void DestructibleTerrainManager::AddSubject(IDestructible* subject) { subjectList.push_back(subject); }

void DestructibleTerrainManager::RemoveSubject(const IDestructible* subject) {
  std::erase(subjectList, subject);
}

void DestructibleTerrainManager::ClearSubjects() { subjectList.clear(); }

void DestructibleTerrainManager::Clip(const IClip& clipper, ClipType type) {
  // By index: a subject may change the list while it clips.
  for (std::size_t i = 0; i < subjectList.size(); ++i) subjectList[i]->ExecuteClip(clipper, type);
}
