#include "game/scene/world_setup.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/graphics.h"
#include "engine/render/virtual_camera.h"

namespace scene {
namespace {

using engine::Vec3;

engine::VirtualCamera* VirtualCameraAt(engine::Scene& s, const char* name, engine::Transform* character, const Vec3& offset, float pitch, int priority) {
  auto* object = s.CreateObject(name);
  object->GetTransform().SetPosition(offset);
  object->GetTransform().SetEulerAngles(Vec3(pitch, 0, 0));
  auto* camera = object->AddComponent<engine::VirtualCamera>();
  camera->Priority = priority;
  camera->fieldOfView = world::kRunCameraFieldOfView;
  camera->follow = character;
  camera->followOffset = offset;
  return camera;
}

// A flat strip facing up, cut into many rows so that the world's bend curves it smoothly.
std::shared_ptr<engine::Mesh> MakeStripMesh(float width, float length, int rows) {
  auto mesh = std::make_shared<engine::Mesh>();
  for (int i = 0; i <= rows; ++i) {
    const float z = length * (static_cast<float>(i) / static_cast<float>(rows) - 0.5f);
    for (float x : {-width / 2, width / 2}) {
      mesh->vertices.emplace_back(x, 0, z);
      mesh->normals.emplace_back(0, 1, 0);
    }
    if (i == 0) continue;
    const auto b = static_cast<std::uint32_t>(2 * i);
    mesh->triangles.insert(mesh->triangles.end(), {b - 2, b, b - 1, b - 1, b, b + 1});
  }
  mesh->RecalculateBounds();
  return mesh;
}

void Strip(engine::Scene& s, const char* name, const Vec3& centre, float width, float length, const engine::Color& color) {
  auto* object = s.CreateObject(name);
  object->GetTransform().SetPosition(centre);
  object->AddComponent<engine::MeshFilter>()->mesh = MakeStripMesh(width, length, static_cast<int>(length / 4));
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->shadowCasting = engine::ShadowCasting::Off;
  auto material = std::make_shared<engine::Material>(engine::shaders::kLit);
  material->SetColor(color);
  renderer->SetSharedMaterial(std::move(material));
}

}  // namespace

WorldCameras BuildWorld(engine::Scene& s, engine::Transform* character) {
  auto* cameraObject = s.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->GetTransform().SetPosition(world::kRunCameraOffset);
  cameraObject->GetTransform().SetEulerAngles(Vec3(world::kRunCameraPitch, 0, 0));
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->backgroundColor = world::kSkyColor;
  camera->fieldOfView = world::kRunCameraFieldOfView;
  cameraObject->AddComponent<engine::CameraBrain>();

  auto* sun = s.CreateObject("Sun")->AddComponent<engine::Light>();
  sun->GetTransform().SetRotation(engine::LookRotation(world::kSunDirection));

  engine::Shader::SetGlobalFloat("_CurveStrength", world::kCurveStrength);

  WorldCameras cameras;
  cameras.run = VirtualCameraAt(s, "Run Camera", character, world::kRunCameraOffset, world::kRunCameraPitch, world::kRunCameraPriority);
  // Below the run camera until the finish line raises it.
  cameras.win = VirtualCameraAt(s, "Win Camera", character, world::kWinCameraOffset, world::kWinCameraPitch, world::kRunCameraPriority - 1);
  cameras.win->GetTransform().SetEulerAngles(Vec3(world::kWinCameraPitch, 180, 0));
  return cameras;
}

void BuildVerges(engine::Scene& s) {
  constexpr float kLength = 240, kStart = -20;
  const float centreZ = kStart + kLength / 2;
  Strip(s, "Road Bed", Vec3(0, -0.01f, centreZ), world::kRoadWidth, kLength, world::kRoadColor);
  const float vergeX = world::kRoadWidth / 2 + 20;
  Strip(s, "Left Verge", Vec3(-vergeX, -0.3f, centreZ), 40, kLength, world::kVergeColor);
  Strip(s, "Right Verge", Vec3(vergeX, -0.3f, centreZ), 40, kLength, world::kVergeColor);
}

}  // namespace scene
