#include "game/wall/destructible_terrain_manager.h"

#include <algorithm>

DestructibleTerrainManager& DestructibleTerrainManager::Instance() {
  static DestructibleTerrainManager instance;
  return instance;
}

void DestructibleTerrainManager::AddSubject(IDestructible* subject) {
  std::erase(subjectList, subject);
  subjectList.push_back(subject);
}

void DestructibleTerrainManager::RemoveSubject(const IDestructible* subject) {
  std::erase(subjectList, subject);
}

void DestructibleTerrainManager::ClearSubjects() { subjectList.clear(); }

void DestructibleTerrainManager::Clip(const IClip& clipper, ClipType type) {
  if (IDestructible* subject = Current()) subject->ExecuteClip(clipper, type);
}
