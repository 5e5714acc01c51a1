#pragma once
// What the player sees of a strike before the game-over panel: the track stops where the limb hit
// (the wall would otherwise run on over the camera and fill the view while the body falls), the
// limbs that struck turn a warning colour, the camera jolts and the device gives a pulse.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Material;
class MeshRenderer;
class SceneObject;
}  // namespace engine

class StrikeView : public engine::Component {
 public:
  engine::Color StruckColor{0.95f, 0.12f, 0.1f, 1};
  float ShakeAmplitude = 0.12f;
  float ShakeSeconds = 0.4f;
  float PulseStrength = 0.8f;
  float PulseSeconds = 0.25f;

  // `limb`, a bone of the visible character, struck the wall's edge.
  void Show(engine::SceneObject& limb);
  bool IsShowing() const { return _showing; }

 protected:
  // Once the strike is over (a new wall, a new run), the limbs take their own look back.
  void OnFrame() override;

 private:
  struct Marked {
    engine::Ref<engine::MeshRenderer> renderer;
    std::shared_ptr<engine::Material> material;
  };
  void Mark(engine::SceneObject& limb);
  void StopTrack();

  std::vector<Marked> _marked;
  std::shared_ptr<engine::Material> _struckMaterial;
  bool _showing = false;
};
