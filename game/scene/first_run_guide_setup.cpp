#include "game/scene/first_run_guide_setup.h"

#include <algorithm>
#include <memory>

#include "engine/core/scene.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/flow/first_run_guide.h"
#include "game/flow/game_over_state.h"
#include "game/scene/ui_elements.h"

namespace scene {
namespace {

using engine::Vec2;

float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t)) - radius;
}

float RoundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A pointing hand, fingertip at the top centre: a white glove with a dark rim, so that it reads on
// the pale sky and on the wall alike. Distances in texels, y up.
std::shared_ptr<engine::Texture2D> HandSprite() {
  constexpr int kSize = 64;
  constexpr float kRim = 3;
  const engine::Color glove{0.98f, 0.97f, 0.94f, 1}, rim{0.08f, 0.08f, 0.12f, 1};
  auto sprite = std::make_shared<engine::Texture2D>(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const Vec2 p(x + 0.5f, y + 0.5f);
      float d = Capsule(p, {32, 36}, {32, 55}, 5.5f);
      d = std::min(d, RoundedBox(p, {35, 19}, {13, 13}, 6));
      d = std::min(d, Capsule(p, {41, 31}, {45, 31}, 4.5f));
      d = std::min(d, Capsule(p, {22, 20}, {15, 31}, 4.5f));
      const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      const float inner = std::clamp(-kRim + 0.5f - d, 0.0f, 1.0f);
      engine::Color c = rim * (1 - inner) + glove * inner;
      c.w = cover;
      sprite->SetPixel(x, y, c);
    }
  sprite->Apply();
  return sprite;
}

}  // namespace

void BuildFirstRunGuide(engine::Scene& s, engine::Transform* canvas, GameOverState& gameOver) {
  auto* guideObject = s.CreateObject("First Run Guide", canvas);
  guideObject->AddComponent<engine::ui::UiRect>()->Stretch();
  auto* guide = guideObject->AddComponent<FirstRunGuide>();

  auto* hand = Element(s, "Hand", &guideObject->GetTransform(), {0, 0}, {0, 0}, {72, 72});
  auto* rect = hand->GetComponent<engine::ui::UiRect>();
  rect->pivot = {0.5f, 1};
  auto* image = hand->AddComponent<engine::ui::Image>();
  image->sprite = HandSprite();
  // See-through, so that the silhouette it traces still shows under it.
  image->color = engine::Color(1, 1, 1, 0.55f);
  // Touches go through it to the wall.
  image->raycastTarget = false;
  hand->SetActive(false);
  guide->Hand = rect;

  guide->Hint = Label(s, "Hint", &gameOver.GetTransform(), {0.5f, 0.5f}, {0, 35}, {500, 100}, 36);
  guide->Hint->text = "Drag over the shadow\nto dig it out";
  guide->Hint->GetSceneObject().SetActive(false);
}

}  // namespace scene
