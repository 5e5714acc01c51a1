#pragma once
// The wall registry: clip shapes reach the walls through it. Each new wall replaces the previous
// ones, and a wall leaves it when destroyed, so the registry never calls a dead wall.
#include <vector>

#include "game/wall/clip_type.h"
#include "game/wall/i_destructible.h"

class IClip;

class DestructibleTerrainManager {
 public:
  static DestructibleTerrainManager& Instance();

  std::vector<IDestructible*> subjectList;

  void AddSubject(IDestructible* subject);
  void RemoveSubject(const IDestructible* subject);
  void ClearSubjects();
  void Clip(const IClip& clipper, ClipType type);
};
