/*
 * Sets up a scene in which a wall can be dug against a limited budget shown on a bar. BuildWorld
 * places the camera, the light, the wall and the touch clipper; BuildEraseProgress then lays two
 * bars over each other and hands both to a DigBudget. Both run inside the callback given to
 * Scene::Load, on the scene that it passes in.
 */
#include "game/demo/wall_demo_scene.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/wall/destructible_trunk_face_renderer.h"
#include "game/wall/dig_budget.h"
#include "game/wall/runtime_circle_clipper.h"
#include "game/wall/wall_builder.h"

namespace demo {
namespace {

using namespace wall;

engine::ui::Image* BarImage(engine::Scene& s, const char* name, engine::Transform& parent, const engine::Color& color) {
  auto* rect = s.CreateObject(name, &parent)->AddComponent<engine::ui::UiRect>();
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  // Both bars get this same rectangle, so the filling bar lies exactly over its background.
  rect->position = {0, -90};
  rect->size = {420, 36};
  auto* image = rect->GetSceneObject().AddComponent<engine::ui::Image>();
  image->color = color;
  return image;
}

void BuildWorld(engine::Scene& s, bool developerMode) {
  auto* cameraObject = s.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->GetTransform().SetPosition(kCameraPosition);
  cameraObject->AddComponent<engine::Camera>()->backgroundColor = kSkyColor;

  auto* sun = s.CreateObject("Sun")->AddComponent<engine::Light>();
  // Points down and along +z, away from the camera at z = -7, so the light falls on the wall's
  // face at z = 0.
  sun->GetTransform().SetRotation(engine::LookRotation(engine::Vec3(0.3f, -0.5f, 1)));

  auto* wallObject = s.CreateObject("Wall");
  wallObject->GetTransform().SetPosition(kWallPosition);
  AddDestructibleWall(*wallObject, {kBlockSize, kResolution, kResolution, kDepth, kFaceColor, kEdgeColor});
  // The renderer is looked up on the wall's object, so this has to follow AddDestructibleWall.
  wallObject->GetComponent<DestructibleTrunkFaceRenderer>()->developerDump = developerMode;

  // At the depth of the wall's face, as the touch conversion needs.
  auto* clipperObject = s.CreateObject("Touch Clipper");
  clipperObject->GetTransform().SetPosition({0, 0, kWallPosition.z});
  clipperObject->AddComponent<RuntimeCircleClipper>();
}

void BuildEraseProgress(engine::Scene& s) {
  auto* canvasObject = s.CreateObject("Canvas");
  canvasObject->AddComponent<engine::ui::Canvas>();
  auto& root = canvasObject->GetTransform();
  auto* background = BarImage(s, "Erase Bar Background", root, {0.15f, 0.15f, 0.2f, 1});
  auto* bar = BarImage(s, "Erase Bar", root, {0.95f, 0.8f, 0.1f, 1});
  bar->type = engine::ui::ImageType::Filled;
  bar->SetFillAmount(0);

  auto* budget = s.CreateObject("DigBudget")->AddComponent<DigBudget>();
  budget->MaxTouchAmount = kDigBudget;
  budget->EraseBar = bar;
  budget->BackGroundBar = background;
}

}  // namespace

void BuildWallDemoScene(engine::Scene& scene, bool developerMode) {
  // Captured by value, so the callback does not depend on this function's parameter still existing
  // when it runs.
  scene.Load([developerMode](engine::Scene& s) {
    BuildWorld(s, developerMode);
    BuildEraseProgress(s);
  });
}

}  // namespace demo
