/*
 * Shows a strike and later undoes its colouring. Show colours each limb handed to it, but only the
 * call that finds _showing false stops the movers, shakes the camera and pulses the device.
 * OnFrame waits for the game's bump flag to clear, then puts the saved materials back and resets
 * _showing; the movers' speed is not restored here.
 */
#include "game/player/strike_view.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/haptics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/virtual_camera.h"
#include "framework/helpers/auto_mover.h"
#include "framework/managers/game_manager.h"

void StrikeView::Show(engine::SceneObject& limb) {
  // Comes before the _showing test, so a second limb that strikes during the same showing is
  // coloured too.
  Mark(limb);
  if (_showing) return;
  _showing = true;
  StopTrack();
  if (engine::Camera* camera = engine::Camera::Main())
    if (auto* brain = camera->GetComponent<engine::CameraBrain>()) brain->Shake(ShakeAmplitude, ShakeSeconds);
  engine::Haptics::Pulse(PulseStrength, PulseSeconds);
}

// The limb's own parts, not those of the bones below it.
void StrikeView::Mark(engine::SceneObject& limb) {
  // Made on first use and then shared by all struck parts, which lets the loop below recognise
  // them by pointer.
  if (!_struckMaterial) {
    _struckMaterial = std::make_shared<engine::Material>(engine::shaders::kLit);
    _struckMaterial->SetColor(StruckColor);
  }
  for (engine::Transform* child : limb.GetTransform().Children()) {
    auto* renderer = child->GetSceneObject().GetComponent<engine::MeshRenderer>();
    // A part already coloured is skipped: saving it again would record the warning colour as its
    // own look.
    if (!renderer || renderer->GetSharedMaterial() == _struckMaterial) continue;
    _marked.push_back({renderer, renderer->GetSharedMaterial()});
    renderer->SetSharedMaterial(_struckMaterial);
  }
}

// Everything that moves toward the character stands still: the walls, the road, the finish.
void StrikeView::StopTrack() {
  using QuarnelEngine::Scripts::Helpers::AutoMover;
  for (AutoMover* mover : GetSceneObject().GetScene().FindAllOfType<AutoMover>()) mover->Speed = 0;
}

void StrikeView::OnFrame() {
  if (!_showing || QuarnelEngine::Scripts::Managers::GameManager::Instance()->IsBump) return;
  _showing = false;
  for (const Marked& marked : _marked)
    if (marked.renderer) marked.renderer->SetSharedMaterial(marked.material);
  _marked.clear();
}
