/*
 * Turns off the scene's enabled 3D labels while the panel is active and restores them afterwards.
 */
#include "game/flow/world_labels_hidden.h"

#include "engine/core/scene.h"
#include "engine/ui/text_3d.h"

void WorldLabelsHidden::OnActivate() {
  for (engine::ui::Text3D* label : GetSceneObject().GetScene().FindAllOfType<engine::ui::Text3D>()) {
    // Labels already off are not recorded, so closing the panel does not turn them on.
    if (!label->IsEnabled()) continue;
    label->SetEnabled(false);
    hidden_.emplace_back(label);
  }
}

void WorldLabelsHidden::OnDeactivate() {
  for (const engine::Ref<engine::ui::Text3D>& label : hidden_)
    if (label) label->SetEnabled(true);
  hidden_.clear();
}
