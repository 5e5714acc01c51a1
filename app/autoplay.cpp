#include "app/autoplay.h"

#include "engine/input/scripted_input.h"

namespace app {

void Autoplayer::BeforeFrame(engine::Scene& /*scene*/) {
  if (input_.Pending() || mode_ == Autoplay::Off) return;
}

}  // namespace app
