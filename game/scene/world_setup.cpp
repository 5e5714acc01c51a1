/*
 * Sets up the camera rig, the light and the still ground of a run. BuildWorld places the real
 * camera with its CameraBrain, then creates two virtual cameras that follow the same character and
 * differ in offset, pitch and priority; it returns both so that the caller can change their
 * priorities later. BuildVerges is independent of it and only adds three flat strips.
 */
#include "game/scene/world_setup.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/mesh/mesh.h"
#include "engine/render/virtual_camera.h"
#include "framework/helpers/world_curver.h"
#include "game/scene/shapes.h"

namespace scene {
namespace {

using engine::Vec3;

engine::VirtualCamera* VirtualCameraAt(engine::Scene& s, const char* name, engine::Transform* character, const Vec3& offset, float pitch, int priority) {
  auto* object = s.CreateObject(name);
  // The starting position is the bare offset, without the character's position; `follow` and
  // `followOffset` tie the camera to the character.
  object->GetTransform().SetPosition(offset);
  object->GetTransform().SetEulerAngles(Vec3(pitch, 0, 0));
  auto* camera = object->AddComponent<engine::VirtualCamera>();
  camera->Priority = priority;
  camera->fieldOfView = world::kRunCameraFieldOfView;
  camera->follow = character;
  camera->followOffset = offset;
  return camera;
}

}  // namespace

WorldCameras BuildWorld(engine::Scene& s, engine::Transform* character) {
  auto* cameraObject = s.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  // Without a character the origin stands in, so the camera starts at the run offset itself, (0,
  // 3.7, -8).
  const Vec3 followed = character ? character->GetPosition() : Vec3(0);
  cameraObject->GetTransform().SetPosition(followed + world::kRunCameraOffset);
  cameraObject->GetTransform().SetEulerAngles(Vec3(world::kRunCameraPitch, 0, 0));
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->backgroundColor = world::kSkyColor;
  camera->fieldOfView = world::kRunCameraFieldOfView;
  cameraObject->AddComponent<engine::CameraBrain>();

  auto* sun = s.CreateObject("Sun")->AddComponent<engine::Light>();
  sun->GetTransform().SetRotation(engine::LookRotation(world::kSunDirection));
  // The bend has no object of its own: it sits on the sun's, so removing that object would remove
  // the component too.
  sun->GetSceneObject().AddComponent<QuarnelEngine::Scripts::Helpers::WorldCurver>()->CurveStrength = world::kCurveStrength;

  WorldCameras cameras;
  cameras.run = VirtualCameraAt(s, "Run Camera", character, world::kRunCameraOffset, world::kRunCameraPitch, world::kRunCameraPriority);
  // Below the run camera until the finish line raises it.
  cameras.win = VirtualCameraAt(s, "Win Camera", character, world::kWinCameraOffset, world::kWinCameraPitch, world::kRunCameraPriority - 1);
  return cameras;
}

void BuildVerges(engine::Scene& s) {
  constexpr float kLength = 240, kStart = -20;
  constexpr int kRows = 60;
  // The strips are placed by their centre: -20 + 240 / 2 = 100, for a stretch from z = -20 to z =
  // 220.
  const float centreZ = kStart + kLength / 2;
  Shape(s, "Road Bed", nullptr, MakeStripMesh(world::kRoadWidth, kLength, kRows), world::kRoadColor, Vec3(0, -0.01f, centreZ));
  // The 20 is half the verge width of 40 and must change with it. The road is 14.4 wide, so the
  // centre lies at 7.2 + 20 = 27.2 and the verge's inner edge falls at 7.2, right on the road's
  // edge.
  const float vergeX = world::kRoadWidth / 2 + 20;
  Shape(s, "Left Verge", nullptr, MakeStripMesh(40, kLength, kRows), world::kVergeColor, Vec3(-vergeX, -0.3f, centreZ));
  Shape(s, "Right Verge", nullptr, MakeStripMesh(40, kLength, kRows), world::kVergeColor, Vec3(vergeX, -0.3f, centreZ));
}

}  // namespace scene
