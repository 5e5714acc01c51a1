#pragma once
// Teaches the first run without words: on level 1's first wall, while the pose is frozen, a hand
// traces the silhouette along the limbs until the player's first touch. A run on level 1 that ends
// in a game over without a single touch shows a short hint on the game-over screen instead.
// It only shows and hides its graphics; the run itself is never touched.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine::ui {
class Text;
class UiRect;
}  // namespace engine::ui

// Where the tracing fingertip is `seconds` into its loop over the strokes (world x, y): along each
// stroke at `speed` units a second, lifted (none) for `pause` seconds between strokes.
std::optional<engine::Vec2> TracePoint(const std::vector<std::vector<engine::Vec2>>& strokes, float seconds, float speed, float pause);

class FirstRunGuide : public engine::Component {
 public:
  // The hand; its pivot is the fingertip.
  engine::Ref<engine::ui::UiRect> Hand;
  // On the game-over panel; shown only after an untouched first run.
  engine::Ref<engine::ui::Text> Hint;
  float TraceSpeed = 1.8f;
  float TracePause = 0.3f;

  bool TouchedThisRun() const { return touched_; }

 protected:
  void OnAfterUpdate() override;

 private:
  // The fingertip's screen point this frame, or none while the hand is to stay hidden.
  std::optional<engine::Vec2> HandPoint();

  std::string state_;
  bool firstRun_ = false;
  bool touched_ = false;
  float traceTime_ = 0;
};
