#pragma once
// A menu switch for the music or the sound effects: a click toggles the sound manager's switch,
// and the caption and colour follow the stored preference.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class SoundSwitch : public engine::Component {
 public:
  enum class Kind { Music, Effects };

  Kind kind = Kind::Music;
  engine::Ref<engine::ui::Image> _image;
  engine::Ref<engine::ui::Text> _caption;

  void Toggle();

 protected:
  void OnActivate() override;

 private:
  void Refresh();
};
