#pragma once
// The wall registry: clip shapes reach the walls through it. Each scene has its own. It lists the
// active walls in the order they became active, and clips reach the newest of them only. A wall
// joins when it is activated (a pooled wall again on each reuse) and leaves when deactivated, so
// the registry never calls a dead or parked wall.
#include <vector>

#include "game/wall/clip_type.h"
#include "game/wall/i_destructible.h"

class DestructibleTrunk;
class IClip;
namespace engine {
class Scene;
}

class DestructibleTerrainManager {
 public:
  // The registry of the running scene.
  static DestructibleTerrainManager& Instance();
  static DestructibleTerrainManager& Of(engine::Scene& scene);

  std::vector<IDestructible*> subjectList;

  // Moves the subject to the newest place if it is there already.
  void AddSubject(IDestructible* subject);
  void RemoveSubject(const IDestructible* subject);
  void ClearSubjects();
  // The subject clips reach: the newest, or none.
  IDestructible* Current() const { return subjectList.empty() ? nullptr : subjectList.back(); }
  // The same when it is a destructible wall, else none.
  DestructibleTrunk* CurrentWall() const;
  void Clip(const IClip& clipper, ClipType type);
};
