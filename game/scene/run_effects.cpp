/*
 * Builds the parts of the UI and the particle system that show how a run is going, and hands each
 * to the manager that drives it. The dig budget gets the bar and its background, and the game
 * manager gets the text, its animator and the burst. Nothing shows at first: the bar is inactive
 * and the text has zero scale. BuildRunFeedback later reads the bar back from the budget, so this
 * has to run before it.
 */
#include "game/scene/run_effects.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/managers/game_manager.h"
#include "game/scene/ui_elements.h"
#include "game/wall/dig_budget.h"

namespace scene {
namespace {

using engine::Vec3;

// Pops in larger than its size, settles, and shrinks away again.
std::shared_ptr<engine::AnimatorController> PopInController() {
  auto hidden = std::make_shared<engine::AnimationClip>();
  hidden->name = "Hidden";
  hidden->loop = false;
  hidden->AddScale("", 0, Vec3(0));
  auto pop = std::make_shared<engine::AnimationClip>();
  pop->name = "TextPopIn";
  pop->loop = false;
  pop->length = 1.4f;
  // Scale over time: 0 at the start, 1.35 at 0.18 s, 1 from 0.3 s to 1.1 s, and 0 at 1.4 s. The
  // last key falls on the clip's length, so change both together.
  for (auto [time, scale] : {std::pair{0.0f, 0.0f}, {0.18f, 1.35f}, {0.3f, 1.0f}, {1.1f, 1.0f}, {1.4f, 0.0f}}) pop->AddScale("", time, Vec3(scale));
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->defaultState = "Hidden";
  controller->states = {{"Hidden", hidden, 1}, {"TextPopIn", pop, 1}};
  return controller;
}

}  // namespace

void BuildRunEffects(engine::Scene& s, engine::Transform* canvas, engine::Transform* character, QuarnelEngine::Scripts::Managers::GameManager& game,
                     DigBudget& budget) {
  // Under the progress bar; shown while a run is in progress, hidden at the finish and the menu.
  auto* back = Element(s, "Erase Bar Background", canvas, {0.5f, 1}, {0, -120}, {380, 26})->AddComponent<engine::ui::Image>();
  back->color = {0.12f, 0.12f, 0.18f, 0.85f};
  back->raycastTarget = false;
  // Centred and 8 units smaller each way, which leaves an even rim of 4 units of background.
  auto* fillObject = Element(s, "Erase Bar", &back->GetTransform(), {0.5f, 0.5f}, {0, 0}, {372, 18});
  auto* fill = fillObject->AddComponent<engine::ui::Image>();
  fill->color = {0.98f, 0.55f, 0.2f, 1};
  fill->type = engine::ui::ImageType::Filled;
  fill->raycastTarget = false;
  fill->SetFillAmount(0);
  // The fill is a child of the background, so switching this one object shows or hides both.
  back->GetSceneObject().SetActive(false);
  budget.EraseBar = fill;
  budget.BackGroundBar = back;

  auto* text = Label(s, "Perfect Text", canvas, {0.5f, 0.5f}, {0, 220}, {500, 90}, 68);
  text->color = {1, 0.92f, 0.3f, 1};
  Outline(*text, 4);
  // Matches the Hidden state, so the text does not show at full size before the animator first
  // sets its scale.
  text->GetTransform().SetLocalScale(Vec3(0));
  auto* animator = text->GetSceneObject().AddComponent<engine::Animator>();
  animator->controller = PopInController();
  game._perfectText = text;
  game._perfectTextAnimator = animator;

  auto* burst = s.CreateObject("Pass Particles", character)->AddComponent<engine::ParticleSystem>();
  burst->GetTransform().SetLocalPosition(Vec3(0, 1.2f, 0.6f));
  burst->burstCount = 50;
  burst->spreadAngle = 70;
  burst->startSpeed = 5;
  burst->lifetime = 0.9f;
  burst->startColor = {1, 0.85f, 0.3f, 1};
  burst->endColor = {1, 0.4f, 0.8f, 0};
  game.IsPassedParticle = burst;
}

}  // namespace scene
