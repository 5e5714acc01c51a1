/*
 * Builds one figure as a tree of scene objects from the bone table in a single pass.
 * BuildHumanoidFigure creates the holder, then the model with its animator, then the bones in
 * table order, and records the bones by index for callers that hang limbs or sensors on them. The
 * look decides what is added to each bone: nothing, a coloured box, or a box that only casts a
 * shadow. The lit head also gets a face.
 */
#include "game/player/humanoid_figure.h"

#include <memory>

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/player/dance_clips.h"

namespace player {
namespace {

// Hair on the head (the camera sees the figure from behind), skin for the neck and hands, the
// figure's colour on the body, dark trousers and shoes.
engine::Color PartColor(Bone bone, const engine::Color& color) {
  // Bones not named here (hips, spine, chest and both arms down to the wrists) take the caller's
  // colour.
  switch (bone) {
    case Bone::Head:
      return {0.3f, 0.18f, 0.1f, 1};
    case Bone::Neck:
    case Bone::HandL:
    case Bone::HandR:
      return {0.96f, 0.78f, 0.62f, 1};
    case Bone::UpperLegL:
    case Bone::LowerLegL:
    case Bone::UpperLegR:
    case Bone::LowerLegR:
      return {0.2f, 0.25f, 0.45f, 1};
    case Bone::FootL:
    case Bone::FootR:
      return {0.12f, 0.12f, 0.14f, 1};
    default:
      return color;
  }
}

// The box sits on a child of the bone, so its scale never reaches the bones below. For the head,
// size 0.26 and centre 0.13 in y make the box run from the bone's origin up to 0.26.
void AddPart(engine::Scene& scene, engine::SceneObject& bone, const BoneSpec& def, const std::shared_ptr<engine::Mesh>& cube,
             const std::shared_ptr<engine::Material>& material, FigureLook look) {
  engine::SceneObject* part = scene.CreateObject("Part", &bone.GetTransform());
  // Copied from the bone, so the bone must have its layer before this call.
  part->SetLayer(bone.GetLayer());
  part->GetTransform().SetLocalPosition(def.partCenter);
  part->GetTransform().SetLocalScale(def.partSize);
  part->AddComponent<engine::MeshFilter>()->mesh = cube;
  auto* renderer = part->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(material);
  renderer->shadowCasting = look == FigureLook::ShadowOnly ? engine::ShadowCasting::ShadowsOnly : engine::ShadowCasting::On;
}

// A face on the front of the lit head, so a figure turned to the camera (at the finish) reads as
// turned: seen from behind the head is all hair. It lies inside the head's outline, so the shadow
// figure, which has none, casts the same silhouette.
void AddFace(engine::Scene& scene, engine::SceneObject& head, const BoneSpec& def, const std::shared_ptr<engine::Mesh>& cube) {
  // With the head's numbers this is (0, 0.11, 0.12): the middle of the +z side, lowered by 0.02.
  const engine::Vec3 front = def.partCenter + engine::Vec3(0, -0.02f, def.partSize.z / 2);
  auto add = [&](const char* name, const engine::Vec3& position, const engine::Vec3& size, const engine::Color& color) {
    engine::SceneObject* part = scene.CreateObject(name, &head.GetTransform());
    part->GetTransform().SetLocalPosition(position);
    part->GetTransform().SetLocalScale(size);
    part->AddComponent<engine::MeshFilter>()->mesh = cube;
    auto material = std::make_shared<engine::Material>(engine::shaders::kLit);
    material->SetColor(color);
    part->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  };
  // The plates overlap slightly in depth, so no two faces share a plane. Measured from the head's
  // front, the face spans -0.001 to 0.009 and the eyes 0.008 to 0.014. The empty colour is
  // ignored, as the neck has a fixed one.
  add("Face", front + engine::Vec3(0, 0, 0.004f), {def.partSize.x * 0.86f, def.partSize.y * 0.72f, 0.01f}, PartColor(Bone::Neck, {}));
  for (float x : {-0.045f, 0.045f}) add("Eye", front + engine::Vec3(x, 0.03f, 0.011f), {0.035f, 0.04f, 0.006f}, {0.1f, 0.08f, 0.08f, 1});
}

}  // namespace

HumanoidFigure BuildHumanoidFigure(engine::Scene& scene, const char* holderName, engine::Transform* parent,
                                   const engine::Vec3& holderPosition, FigureLook look, const engine::Color& color) {
  HumanoidFigure figure;
  // -1 makes place() leave the layer of each object as it was created.
  const int layer = look == FigureLook::ShadowOnly ? engine::Layers::NameToLayer(kShadowFigureLayer) : -1;
  auto place = [&](engine::SceneObject* object, const engine::Vec3& position) {
    // Only the holder arrives here without a parent; the model and bones are created under theirs.
    // Attaching comes before the position is set, so that position is relative to the parent. With
    // no parent given, the holder stays a root.
    if (parent && !object->GetTransform().GetParent()) object->GetTransform().SetParent(parent, false);
    object->GetTransform().SetLocalPosition(position);
    if (layer >= 0) object->SetLayer(layer);
    return object;
  };
  figure.holder = place(scene.CreateObject(holderName), holderPosition);
  figure.model = place(scene.CreateObject("Model", &figure.holder->GetTransform()), engine::Vec3(0));
  figure.animator = figure.model->AddComponent<engine::Animator>();
  figure.animator->controller = HumanoidAnimatorController();

  const auto cube = engine::MakeCubeMesh(1);
  // Relies on the table listing each parent before its children: the head (4) reads bones[3], the
  // neck stored one step earlier.
  for (std::size_t i = 0; i < kBoneCount; ++i) {
    const BoneSpec& def = Skeleton()[i];
    engine::SceneObject* boneParent = def.parent < 0 ? figure.model : figure.bones[static_cast<std::size_t>(def.parent)];
    engine::SceneObject* bone = place(scene.CreateObject(def.name, &boneParent->GetTransform()), def.restPosition);
    figure.bones[i] = bone;
    // Skipped only after the bone is stored, so a hidden figure still has its full skeleton for
    // sensors.
    if (look == FigureLook::Hidden) continue;
    auto material = std::make_shared<engine::Material>(engine::shaders::kLit);
    material->SetColor(PartColor(static_cast<Bone>(i), color));
    AddPart(scene, *bone, def, cube, material, look);
    if (look == FigureLook::Lit && static_cast<Bone>(i) == Bone::Head) AddFace(scene, *bone, def, cube);
  }
  return figure;
}

}  // namespace player
