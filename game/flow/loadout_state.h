#pragma once
// The menu between runs: the level number, the start control, the normal / endless mode switch and
// the upgrade market. Entering it stops whatever run was going on.
#include <memory>
#include <string>
#include <vector>

#include "framework/managers/game_manager.h"

namespace engine {
class Texture2D;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class LoadoutState : public QuarnelEngine::Scripts::Managers::GameManager::GameState {
 public:
  engine::Ref<engine::ui::Text> LevelText;
  // Shown on every fifth level and while endless mode is on.
  engine::Ref<engine::ui::Text> InfiniteText;
  engine::Ref<engine::ui::Text> EndlessModeText;
  // The mode switch's looks: normal mode, endless mode.
  std::vector<std::shared_ptr<engine::Texture2D>> _imageList;
  engine::Ref<engine::SceneObject> StartZone;
  engine::Ref<engine::ui::Text> StartText;
  engine::Ref<engine::ui::Button> StartButton;
  engine::Ref<engine::ui::Image> InfiniteButton;
  engine::Ref<engine::SceneObject> InfinitePanel;
  std::string PlayText = "Tap to Start";
  // Changes the menu's look only; not saved.
  bool _isInfinite = false;

  void Enter(GameState* from) override;
  void Exit(GameState* to) override;
  void Tick() override {}
  std::string GetName() const override;

  void StartGame();
  void InfiniteMode();
  void RefreshInfiniteButton();
  void LoadLevel();
};
