/*
 * Fills the scene in one load callback: first the world, then the interface, neither of which uses
 * the other's objects. MeshObject and UiObject do the repeated assembly and their callers add what
 * differs. The panel's mask is drawn once during the build and then used as a texture, while
 * DemoSpinner and DemoBarFiller change their objects every frame and the button reacts to clicks.
 */
#include "game/demo/demo_scene.h"

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/planar_shadow.h"
#include "engine/render/primitives.h"
#include "engine/render/render_texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_3d.h"

namespace demo {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Scales the turn by frame time, so the speed does not depend on the frame rate: 45 degrees per
// second over a 0.02 s frame is 0.9 degrees. Turning in world space keeps the axis vertical even
// though the cube starts tilted.
class DemoSpinner : public engine::Component {
 public:
  float degreesPerSecond = 45;

 protected:
  void OnFrame() override { GetTransform().Rotate(Vec3(0, degreesPerSecond * engine::Time::DeltaTime(), 0), engine::Space::World); }
};

// Fills its bar from empty to full every kBarFillFrames frames.
class DemoBarFiller : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> bar;

 protected:
  void OnFrame() override {
    // Frame 150 gives 0.5 and frame 299 about 0.997; frame 300 starts again at 0. The cast makes
    // this a fractional division, since whole numbers would give 0 throughout. The bar counts
    // frames, not seconds, so its speed follows the frame rate.
    if (auto* image = bar.Get())
      image->SetFillAmount(static_cast<float>(engine::Time::FrameCount() % render::kBarFillFrames) / render::kBarFillFrames);
  }
};

// The new object belongs to the scene and keeps its initial transform; the caller places it. The
// material is set as the shared one, so passing the same pointer twice would make two objects use
// one material.
engine::SceneObject* MeshObject(engine::Scene& s, const char* name, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
  auto* o = s.CreateObject(name);
  o->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
  o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
  return o;
}

// Both anchors are the same point, so the rectangle keeps a fixed size whatever its parent's.
// Callers that want to fill the parent pass zeros and then call Stretch.
engine::ui::UiRect* UiObject(engine::Scene& s, const char* name, engine::Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  auto* rect = s.CreateObject(name, &parent)->AddComponent<engine::ui::UiRect>();
  rect->anchorMin = rect->anchorMax = anchor;
  rect->position = position;
  rect->size = size;
  return rect;
}

void BuildWorld(engine::Scene& s) {
  auto* cameraObject = s.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  cameraObject->GetTransform().SetPosition(render::kCameraPosition);

  auto* light = s.CreateObject("Sun")->AddComponent<engine::Light>();
  light->GetTransform().SetRotation(engine::LookRotation(render::kLightDirection));

  auto cubeMaterial = std::make_shared<engine::Material>(engine::shaders::kLit);
  cubeMaterial->SetColor(render::kCubeColor);
  auto* cube = MeshObject(s, "Spinning Cube", engine::MakeCubeMesh(1.2f), cubeMaterial);
  cube->GetTransform().SetPosition(render::kCubePosition);
  cube->GetTransform().SetEulerAngles(Vec3(20, 30, 0));
  cube->AddComponent<DemoSpinner>();
  cube->GetComponent<engine::MeshRenderer>()->shadowCasting = engine::ShadowCasting::Off;

  auto* label = s.CreateObject("Cube Label")->AddComponent<engine::ui::Text3D>();
  label->text = "3D text";
  label->fontSize = 0.4f;
  label->GetTransform().SetPosition(render::kCubePosition + Vec3(0, -1.25f, 0));

  // The panel's dissolve texture, with a square dug by the brush's Sub passes.
  auto mask = std::make_shared<engine::RenderTexture>(256, 256);
  // Starts at full value everywhere, because the brush passes take away from it.
  mask->Clear(Color(1));
  // The panel's lower-left corner is (0, -0.6) - (1.2, 0.6) = (-1.2, -1.2). The brush receives
  // this corner and the panel's size in the same world units as the hole's vertices.
  const Vec2 lowerLeft = Vec2(render::kPanelCentre) - render::kPanelSize * 0.5f;
  auto brush = engine::MakeDissolveBrushMaterial();
  brush->SetVector("_ScaleOffset", engine::Vec4(lowerLeft, render::kPanelSize));
  auto hole = engine::MakeQuadMesh(Vec2(2 * render::kHoleHalfSize));
  // The mesh is drawn with an identity matrix, so its vertices themselves must be moved to the
  // panel's place in the world.
  for (Vec3& v : hole->vertices) v += render::kPanelCentre;
  // DrawMeshNow draws into the active target. The mask must be active for both passes and released
  // afterwards, or later drawing would still land in it.
  engine::RenderTexture::SetActive(mask.get());
  for (int pass : {0, 1}) {
    brush->SetPass(pass);
    engine::Graphics::DrawMeshNow(*hole, engine::Mat4(1.0f));
  }
  engine::RenderTexture::SetActive(nullptr);

  auto* panel = MeshObject(s, "Dug Panel", engine::MakeQuadMesh(render::kPanelSize), std::make_shared<engine::Material>(engine::shaders::kDissolveFace));
  panel->GetTransform().SetPosition(render::kPanelCentre);
  auto* panelRenderer = panel->GetComponent<engine::MeshRenderer>();
  panelRenderer->shadowCasting = engine::ShadowCasting::Off;
  // The colour and mask are set through the renderer's own material, after MeshObject has attached
  // it.
  panelRenderer->GetMaterial()->SetColor(render::kPanelColor);
  panelRenderer->GetMaterial()->SetTexture("_DissolveMap", mask);
  panel->AddComponent<engine::PlanarShadowReceiver>();

  // Seen only as its shadow on the panel.
  auto* ghost = MeshObject(s, "Shadow Caster", engine::MakeCubeMesh(0.35f), std::make_shared<engine::Material>());
  // The light moves 0.2 right and 0.4 down for each unit along z, so from an offset of (0.7, 0.35,
  // -1) the shadow's centre lands at about (0.9, -0.05) from the panel's centre. That is inside
  // its half size of (1.2, 0.6); moving the caster or the light can push the shadow off the panel.
  ghost->GetTransform().SetPosition(render::kPanelCentre + render::kShadowCasterOffset);
  ghost->GetComponent<engine::MeshRenderer>()->shadowCasting = engine::ShadowCasting::ShadowsOnly;

  auto* fountain = s.CreateObject("Fountain")->AddComponent<engine::ParticleSystem>();
  fountain->GetTransform().SetPosition(render::kFountainPosition);
  // No burst, so the looping emission rate alone feeds the fountain.
  fountain->burstCount = 0;
  fountain->emissionRate = 40;
  fountain->loop = true;
  fountain->playOnAwake = true;
  fountain->spreadAngle = 15;
  fountain->startSpeed = 2.5f;
  fountain->gravity = Vec3(0, -4, 0);
  fountain->startColor = Color(1, 0.9f, 0.3f, 1);
  // The alpha of 0 makes particles fade out instead of vanishing at full strength.
  fountain->endColor = Color(1, 0.3f, 0.2f, 0);
}

void BuildUi(engine::Scene& s) {
  auto* canvasObject = s.CreateObject("Demo Canvas");
  canvasObject->AddComponent<engine::ui::Canvas>();
  auto& root = canvasObject->GetTransform();

  auto* title = UiObject(s, "Title", root, {0.5f, 1}, {0, -80}, {500, 100})->GetSceneObject().AddComponent<engine::ui::Text>();
  title->text = "Dig Dance";
  title->fontSize = 64;

  auto* barBack = UiObject(s, "Bar", root, {0.5f, 1}, {0, -170}, {400, 30});
  barBack->GetSceneObject().AddComponent<engine::ui::Image>()->color = render::kBarBackColor;
  // The zero anchor, position and size are placeholders that Stretch replaces, so the fill covers
  // the bar's back.
  auto* fillRect = UiObject(s, "Fill", barBack->GetTransform(), {0, 0}, {0, 0}, {0, 0});
  fillRect->Stretch();
  auto* fill = fillRect->GetSceneObject().AddComponent<engine::ui::Image>();
  fill->color = render::kBarFillColor;
  // The bar grows through its fill amount and not its size, so it has to be a filled image.
  fill->type = engine::ui::ImageType::Filled;
  fill->SetFillAmount(0);
  canvasObject->AddComponent<DemoBarFiller>()->bar = fill;

  auto* buttonRect = UiObject(s, "Button", root, {0.5f, 0}, {0, 80}, {260, 90});
  buttonRect->GetSceneObject().AddComponent<engine::ui::Image>()->color = Color(0.2f, 0.4f, 0.9f, 1);
  auto* button = buttonRect->GetSceneObject().AddComponent<engine::ui::Button>();
  auto* labelRect = UiObject(s, "Label", buttonRect->GetTransform(), {0, 0}, {0, 0}, {0, 0});
  labelRect->Stretch();
  auto* label = labelRect->GetSceneObject().AddComponent<engine::ui::Text>();
  label->text = "Tap me";
  label->fontSize = 40;
  // The listener can outlive the label, so it holds a reference that it tests on each click, not a
  // bare pointer.
  engine::Ref<engine::ui::Text> labelRef(label);
  // The count lives inside the listener, which must be mutable to change it. It is raised before
  // it is shown, so the first click reads 1.
  button->onClick.AddListener([labelRef, clicks = 0]() mutable {
    if (auto* l = labelRef.Get()) l->text = "Clicked " + std::to_string(++clicks);
  });
}

}  // namespace

void BuildDemoScene(engine::Scene& scene) {
  scene.Load([](engine::Scene& s) {
    BuildWorld(s);
    BuildUi(s);
  });
}

}  // namespace demo
