#pragma once
// Makes the road spawner lay the level's own road pieces: while a wall comes, the road entry that the
// level generator drew for it (a plain piece, or one with gaps from the road catalogue), and plain road
// before the first wall and from the finish line on. The level manager hands out no road pieces
// itself, and a spawner draws from exactly one pool, so this sets that one pool before the spawner's
// frame step; each template keeps its own pool.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace QuarnelEngine::Scripts::Spawner {
class Spawner;
}

class LevelRoadPieces : public engine::Component {
 public:
  // The piece laid when the level calls for none.
  engine::Ref<engine::SceneObject> _plainPiece;

 protected:
  // Placed before the spawner on its object.
  void OnFrame() override;

 private:
  engine::Ref<QuarnelEngine::Scripts::Spawner::Spawner> spawner_;  // the one on this object, looked up while there is none
};
