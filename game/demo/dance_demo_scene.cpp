/*
 * Builds the whole stage in one load callback and ends by handing both figures' animators, the
 * ragdoll and the label to a DanceDemo component. From its first frame that component drives
 * itself: Next sends one dance to both figures, updates the label and schedules the following
 * call. The keys only toggle the ragdoll or call Next early.
 */
#include "game/demo/dance_demo_scene.h"

#include <memory>
#include <string>

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/player/dance_clips.h"
#include "game/player/humanoid_figure.h"
#include "game/player/player_character.h"
#include "game/player/player_figures.h"
#include "game/player/ragdoll_controller.h"
#include "game/scene/wall_template.h"

namespace demo {
namespace {

using namespace dance;
using engine::Vec3;

// Plays the dances one after another on both figures and answers the demo's keys.
class DanceDemo : public engine::Component {
 public:
  // Filled in by BuildDanceDemoScene after the objects exist; each is tested before use, so a
  // missing one is skipped.
  engine::Ref<engine::Animator> visible, shadow;
  engine::Ref<RagdollController> ragdoll;
  engine::Ref<engine::ui::Text> label;

 protected:
  void OnFirstFrame() override { Next(); }
  void OnFrame() override {
    // Without a ragdoll the key is ignored and limp_ keeps its value, so the flag stays in step
    // with the last state asked for.
    if (engine::Input::GetKeyDown("space") && ragdoll) {
      limp_ = !limp_;
      ragdoll->ActivateRagdoll(limp_);
    }
    if (engine::Input::GetKeyDown("n")) Next();
  }

 private:
  void Next() {
    // Drops the call still pending. If N is pressed 4 s into a 6 s dance, the old call would
    // otherwise cut the new dance short after 2 s.
    CancelScheduled("Next");
    // index_ only grows and the remainder wraps it: with three triggers, 0 to 5 would pick 0, 1,
    // 2, 0, 1, 2.
    const std::string dance(player::kDanceTriggers[index_ % player::kDanceTriggers.size()]);
    ++index_;
    // Both figures get the trigger in the same call, which keeps the silhouette in step with the
    // visible dancer.
    for (const auto& animator : {visible, shadow})
      if (animator) animator->SetTrigger(dance);
    if (label) label->text = dance + "  (Space: ragdoll, N: next)";
    Schedule("Next", kSecondsPerDance, [this] { Next(); });
  }

  std::size_t index_ = 0;
  bool limp_ = false;
};

}  // namespace

void BuildDanceDemoScene(engine::Scene& scene) {
  scene.Load([](engine::Scene& s) {
    auto* cameraObject = s.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition(kCameraPosition);
    cameraObject->GetTransform().LookAt(kCameraTarget);
    cameraObject->AddComponent<engine::Camera>()->backgroundColor = kSkyColor;
    // Along +z, so the shadow falls straight onto the face, as in the game.
    s.CreateObject("Sun")->AddComponent<engine::Light>()->GetTransform().SetRotation(engine::LookRotation(Vec3(0, 0, 1)));

    auto* road = s.CreateObject("Road");
    // A thickness of 0.1 centred at -0.05 puts the top at y 0, level with the wall's base. The
    // length of 14 reaches from z -5 to 9, so the road runs on past the wall at 5.
    road->GetTransform().SetPosition({0, -0.05f, 2});
    road->GetTransform().SetLocalScale({6, 0.1f, 14});
    road->AddComponent<engine::MeshFilter>()->mesh = engine::MakeCubeMesh(1);
    auto* roadRenderer = road->AddComponent<engine::MeshRenderer>();
    roadRenderer->GetMaterial()->SetColor({0.35f, 0.37f, 0.42f, 1});
    roadRenderer->shadowCasting = engine::ShadowCasting::Off;

    PlayerCharacter* character = player::BuildPlayerCharacter(s, nullptr);
    // Feet where the visible figure's are, so that the shadow is the visible figure's silhouette.
    engine::SceneObject* shadow = player::BuildShadowFigure(s, nullptr, -player::kShadowHolderPosition);
    engine::SceneObject* wall =
        s.Instantiate(*scene::BuildWallTemplate(s, "Wall", {kFaceColor, kEdgeColor}, engine::Layers::NameToLayer(player::kShadowFigureLayer)));
    wall->GetTransform().SetPosition({0, 0, kWallZ});
    wall->SetActive(true);

    auto* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* rect = s.CreateObject("Dance", &canvas->GetTransform())->AddComponent<engine::ui::UiRect>();
    // Equal anchors pin the label to the top centre, so the negative y below moves it down from
    // the screen's edge.
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->position = {0, -60};
    rect->size = {520, 50};
    auto* label = rect->GetSceneObject().AddComponent<engine::ui::Text>();
    label->fontSize = 30;

    auto* demoObject = s.CreateObject("Dance Demo");
    auto* demo = demoObject->AddComponent<DanceDemo>();
    demo->visible = player::FigureAnimator(character->GetSceneObject());
    demo->shadow = player::FigureAnimator(*shadow);
    // Looked up on the ZintarCharacter, not on the character's own object. If none is found there,
    // Space does nothing.
    demo->ragdoll = character->ZintarCharacter->GetComponent<RagdollController>();
    demo->label = label;
  });
}

}  // namespace demo
