#pragma once
// Publishes the strength of the world's bend to every shader, every frame.
#include "engine/core/component.h"

namespace QuarnelEngine::Scripts::Helpers {

class WorldCurver : public engine::Component {
 public:
  float CurveStrength = 0.01f;

 protected:
  void OnActivate() override;
  void OnFrame() override;

 private:
  int _curveStrengthId = 0;
};

}  // namespace QuarnelEngine::Scripts::Helpers
