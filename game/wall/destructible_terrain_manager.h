#pragma once
// The wall registry: clip shapes reach the walls through it. It lists the active walls in the order
// they became active, and clips reach the newest of them only. A wall joins when it is activated
// (a pooled wall again on each reuse) and leaves when deactivated or destroyed, so the registry
// never calls a dead or parked wall.
#include <vector>

#include "game/wall/clip_type.h"
#include "game/wall/i_destructible.h"

class IClip;

class DestructibleTerrainManager {
 public:
  static DestructibleTerrainManager& Instance();

  std::vector<IDestructible*> subjectList;

  // Moves the subject to the newest place if it is there already.
  void AddSubject(IDestructible* subject);
  void RemoveSubject(const IDestructible* subject);
  void ClearSubjects();
  // The subject clips reach: the newest, or none.
  IDestructible* Current() const { return subjectList.empty() ? nullptr : subjectList.back(); }
  void Clip(const IClip& clipper, ClipType type);
};
