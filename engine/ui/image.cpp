#include "engine/ui/image.h"

namespace engine::ui {

float Image::VisibleFrom() const {
  if (type != ImageType::Filled || fillOrigin == FillOrigin::Left) return 0;
  return 1 - fillAmount_;
}

float Image::VisibleTo() const {
  if (type != ImageType::Filled || fillOrigin == FillOrigin::Right) return 1;
  return fillAmount_;
}

}  // namespace engine::ui
