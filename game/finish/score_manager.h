#pragma once
// The run's coins: counted as they are collected, shown with the banked coins on the coin counter,
// and multiplied at the win before the level manager banks them.
#include "engine/core/object.h"
#include "framework/tools/persistent_singleton.h"

namespace engine {
class SceneObject;
namespace ui {
class Text;
class UiRect;
}  // namespace ui
}  // namespace engine
namespace QuarnelEngine::Scripts::Spawner {
class Spawner;
}

class ScoreManager : public QuarnelEngine::Scripts::Tools::PersistentSingleton<ScoreManager> {
 public:
  int _currentLevelCoin = 0;
  engine::Ref<engine::ui::Text> _currentLevelCoinText;
  // Where flying coin images land: the counter's icon.
  engine::Ref<engine::ui::UiRect> CoinPosition;
  engine::Ref<engine::ui::UiRect> GemImage;
  // Flying coin images are placed under it.
  engine::Ref<engine::SceneObject> MainCanvas;
  engine::Ref<QuarnelEngine::Scripts::Spawner::Spawner> CoinSpawner;
  // 0 or less counts as 1.
  float _currentLevelMultiplier = 0;

  // The level's multiplier times the income upgrade.
  float Multiplier() const;
  // `where`, when given, launches a coin image from the point on the screen where it is seen.
  void AddCoins(int number, const engine::SceneObject* where = nullptr);
  void SetCurrentLevelMultiplier(float multiplier) { _currentLevelMultiplier = multiplier; }
  void RefreshText();
  // The product rounds half to even, in single precision.
  void MultiplyCoins();
  void ResetCoins();
  int GetCurrentCoin() const { return _currentLevelCoin; }
  // The run's coins and the banked ones.
  int GetCoins() const;

 private:
  // A coin image from the coin spawner, put under the canvas where `where` is seen on the screen.
  void LaunchCoinImage(const engine::SceneObject& where);
};
