/*
 * Builds a dark red banner with a fixed message on a canvas of its own. The sorting order of 100
 * draws it over canvases with a lower order.
 */
#include "game/scene/save_failure_notice_setup.h"

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scene/ui_elements.h"
#include "game/tools/save_failure_notice.h"

namespace scene {

void BuildSaveFailureNotice(engine::Scene& s) {
  auto* canvas = s.CreateObject("NoticeCanvas");
  canvas->AddComponent<engine::ui::Canvas>()->sortingOrder = 100;
  engine::SceneObject* panel = Element(s, "SaveFailurePanel", &canvas->GetTransform(), {0.5f, 1.0f}, {0, -240}, {460, 70});
  panel->AddComponent<engine::ui::Image>()->color = {0.55f, 0.08f, 0.08f, 0.92f};
  engine::ui::Text* text = Label(s, "Message", &panel->GetTransform(), {0.5f, 0.5f}, {0, 0}, {440, 60}, 30);
  text->text = SaveFailureNotice::kMessage;
  // Sits on the canvas and not on the panel it is given, so switching the panel off leaves this
  // component active.
  canvas->AddComponent<SaveFailureNotice>()->panel = panel;
}

}  // namespace scene
