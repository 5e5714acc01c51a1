#pragma once
// The upgrade market of the loadout panel: the coin counter and the three upgrade items.
class Market;
namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace scene {

// Builds the market under `canvasParent` (an object under a canvas) and returns it.
Market* BuildMarket(engine::Scene& scene, engine::Transform* canvasParent);

}  // namespace scene
