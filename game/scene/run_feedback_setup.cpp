/*
 * Adds sound, particles and markers that react to a run, attaching each to the object it follows
 * or to one of its own. Each helper makes a component, then fills its fields with the sources,
 * images and records it works with. BuildRunFeedback calls them in turn and reads the erase bar,
 * the coin text and the tick sound from objects built earlier. Those are taken once, at build
 * time, so replacing one later would not reach the components made here.
 */
#include "game/scene/run_feedback_setup.h"

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "framework/managers/sound_manager.h"
#include "game/flow/win_state.h"
#include "game/wall/dig_budget.h"
#include "game/player/bump_manager.h"
#include "game/feedback/blocker_marks.h"
#include "game/feedback/budget_warning.h"
#include "game/feedback/count_up_ticks.h"
#include "game/feedback/dig_feedback.h"
#include "game/feedback/freeze_cue.h"
#include "game/scene/sound_clips.h"
#include "game/scene/sound_setup.h"
#include "game/scene/ui_elements.h"
#include "game/wall/runtime_circle_clipper.h"

namespace scene {
namespace {

using engine::Vec3;

constexpr float kRingThickness = 0.28f;

// How a burst of particles looks and moves.
struct ParticleLook {
  // Callers fill this by position, so a change in the order of the fields would silently swap
  // numbers in their lists.
  float speed, spreadAngle, lifetime, gravity;
  engine::Color startColor, endColor;
  float startSize, endSize;
};

// Sets the look only. The burst count keeps its default, and a caller that needs another sets it
// on the returned system.
engine::ParticleSystem* Particles(engine::Scene& s, const char* name, engine::Transform& parent, const ParticleLook& look) {
  auto* particles = s.CreateObject(name, &parent)->AddComponent<engine::ParticleSystem>();
  particles->startSpeed = look.speed;
  particles->spreadAngle = look.spreadAngle;
  particles->lifetime = look.lifetime;
  particles->gravity = Vec3(0, look.gravity, 0);
  particles->startColor = look.startColor;
  particles->endColor = look.endColor;
  particles->startSize = look.startSize;
  particles->endSize = look.endSize;
  return particles;
}

// Prepares a looping source without starting it; that is left to whoever holds the returned
// pointer.
engine::AudioSource* Loop(engine::Scene& s, const char* name, engine::Transform& parent, const std::shared_ptr<engine::AudioClip>& clip) {
  auto* source = s.CreateObject(name, &parent)->AddComponent<engine::AudioSource>();
  source->SetClip(clip);
  source->SetLoop(true);
  return source;
}

void BuildDigFeedback(engine::Scene& s, RuntimeCircleClipper& clipper) {
  engine::Transform& object = clipper.GetTransform();
  auto* feedback = clipper.GetSceneObject().AddComponent<DigFeedback>();
  feedback->clipper = &clipper;
  const SoundClips& clips = GameSoundClips();
  feedback->slowScrape = Loop(s, "Scrape Slow", object, clips.scrapeSlow);
  feedback->fastScrape = Loop(s, "Scrape Fast", object, clips.scrapeFast);

  // Thrown off the face toward the camera, then falling.
  auto* dust = Particles(s, "Dust", object, {2, 55, 0.45f, -6, {0.95f, 0.86f, 0.8f, 0.9f}, {0.8f, 0.7f, 0.65f, 0}, 0.09f, 0.03f});
  // This turn points the cone out of the wall; the gravity of -6 then pulls the grains down as
  // they shrink and fade.
  dust->GetTransform().SetLocalEulerAngles(Vec3(-90, 0, 0));
  feedback->dust = dust;
}

// Makes one hidden ring for each bump, in the same order, so marks[i] belongs to _bumps[i]. The
// bumps must be in place before this runs, since any added later get no ring.
void BuildBlockerMarks(engine::Scene& s, engine::Transform* canvas, BumpManager& bump) {
  auto* object = s.CreateObject("Blocker Marks", canvas);
  object->AddComponent<engine::ui::UiRect>()->Stretch();
  // Behind the panels: an end screen covers the wall and its marks.
  object->GetTransform().SetSiblingIndex(0);
  auto* marks = object->AddComponent<BlockerMarks>();
  marks->bump = &bump;
  const auto ring = RingSprite(kRingThickness);
  for (std::size_t i = 0; i < bump._bumps.size(); ++i) {
    auto* image = Element(s, "Blocker Mark", &object->GetTransform(), {0.5f, 0.5f}, {0, 0}, {40, 40})->AddComponent<engine::ui::Image>();
    image->sprite = ring;
    // The border is half the sprite's width on all four sides, so a sprite 64 wide gets 32. The
    // corners then meet in the middle, and resizing a mark does not stretch the band of the ring.
    // This counts on a square sprite.
    image->spriteBorder = engine::Vec4(static_cast<float>(ring->Width()) / 2);
    image->raycastTarget = false;
    image->GetSceneObject().SetActive(false);
    marks->marks.emplace_back(image);
  }
}

void BuildFreezeCue(engine::Scene& s) {
  auto* object = s.CreateObject("Freeze Cue");
  auto* cue = object->AddComponent<FreezeCue>();
  cue->sound = MakeSound(GameSoundClips().freeze);
  // The spread of 180 degrees sends the sparkles out in every direction, with only a slight fall.
  auto* sparkle = Particles(s, "Freeze Sparkle", object->GetTransform(), {2.5f, 180, 0.6f, -1, {1, 1, 1, 1}, {0.5f, 0.9f, 1, 0}, 0.16f, 0.03f});
  sparkle->burstCount = 40;
  cue->sparkle = sparkle;
}

}  // namespace

void BuildRunFeedback(engine::Scene& s, engine::Transform* canvas, RuntimeCircleClipper& clipper, BumpManager& bump, const DigBudget& budget,
                      WinState& win, QuarnelEngine::Scripts::Managers::SoundManager& sound) {
  BuildDigFeedback(s, clipper);
  BuildBlockerMarks(s, canvas, bump);
  // Without an erase bar the warning is left out and the rest is still built.
  if (engine::ui::Image* bar = budget.EraseBar.Get()) {
    auto* warning = bar->GetSceneObject().AddComponent<BudgetWarning>();
    warning->bar = bar;
    // Keeps the bar's present colour as its normal one, so the bar must have its final colour by
    // now.
    warning->normalColor = bar->color;
    warning->sound = MakeSound(GameSoundClips().budgetWarning);
  }
  BuildFreezeCue(s);
  auto* ticks = win.GetSceneObject().AddComponent<CountUpTicks>();
  ticks->text = win.CoinText;
  ticks->sound = sound.Tick;
}

}  // namespace scene
