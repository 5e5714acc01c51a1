#pragma once
// The run's progress bar: the level number and the share of the level's walls handed out so far.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class ProgressBar : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> _player;
  // Filled from 0 to 1.
  engine::Ref<engine::ui::Image> _progressImage;
  engine::Ref<engine::ui::Text> _levelText;
  int _currentLevel = 0;

  // Shows the bar, unless the player character's presentation switch hides it.
  void Refresh();
  void SetLevel(int level);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;
};
