/*
 * Keeps the run's coin count and redraws the counter after each change made through its methods.
 * The counter shows the run's coins plus the banked ones, while the multiplier is applied to the
 * run's coins alone. Collecting with a source object also spawns an image over that object, which
 * CoinImage then flies to the counter.
 */
#include "game/finish/score_manager.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "framework/spawner/spawner.h"
#include "framework/managers/data_manager.h"

using QuarnelEngine::Scripts::Managers::DataManager;

float ScoreManager::Multiplier() const {
  const float level = _currentLevelMultiplier > 0 ? _currentLevelMultiplier : 1.0f;
  return level * DataManager::Instance()->Income;
}

void ScoreManager::AddCoins(int number, const engine::SceneObject* where) {
  _currentLevelCoin += number;
  RefreshText();
  if (where) LaunchCoinImage(*where);
}

void ScoreManager::LaunchCoinImage(const engine::SceneObject& where) {
  engine::SceneObject* image = CoinSpawner ? CoinSpawner->Spawn() : nullptr;
  // Without a spawner or a free image only the flight is dropped; AddCoins has already counted the
  // coins.
  if (!image) return;
  if (MainCanvas) {
    image->GetTransform().SetParent(&MainCanvas->GetTransform(), true);
    // Drawn first: behind the rest of the canvas.
    image->GetTransform().SetSiblingIndex(0);
  }
  image->GetTransform().SetLocalScale(engine::Vec3(0.75f));
  const engine::Camera* camera = engine::Camera::Main();
  auto* rect = image->GetComponent<engine::ui::UiRect>();
  if (camera && rect) {
    const engine::Vec3 screen = camera->WorldToScreenPoint(where.GetTransform().GetPosition());
    rect->SetScreenPosition({screen.x, screen.y});
  }
  // Activated after parent, scale and position are set, since CoinImage starts its flight on
  // activation and grows from the 0.75 given above.
  image->SetActive(true);
}

void ScoreManager::RefreshText() {
  if (_currentLevelCoinText) _currentLevelCoinText->text = std::to_string(GetCoins());
}

void ScoreManager::MultiplyCoins() {
  // Replaces the count, so a second call multiplies again: 10 coins at 1.5 become 15, then 22.
  const float product = Multiplier() * static_cast<float>(_currentLevelCoin);
  // The default rounding mode sends halves to the even neighbour (4.5 -> 4, 7.5 -> 8).
  const float rounded = std::nearbyint(product);
  // As a float the int maximum becomes 2147483648, one too many for an int, so the comparison
  // below must be >= to keep that value out of the cast.
  constexpr float kMax = static_cast<float>(std::numeric_limits<int>::max());
  constexpr float kMin = static_cast<float>(std::numeric_limits<int>::min());
  _currentLevelCoin = rounded >= kMax ? std::numeric_limits<int>::max() : rounded <= kMin ? std::numeric_limits<int>::min() : static_cast<int>(rounded);
  RefreshText();
}

void ScoreManager::ResetCoins() {
  _currentLevelCoin = 0;
  RefreshText();
}

int ScoreManager::GetCoins() const {
  // Added in 64 bits, so a large bank plus the run's coins stops at the int maximum instead of
  // overflowing.
  const long long sum = static_cast<long long>(_currentLevelCoin) + DataManager::Instance()->Coins;
  return sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}
