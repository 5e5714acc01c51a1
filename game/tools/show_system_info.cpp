/*
 * Joins the graphics device name and the system name with a hyphen once, on the first frame;
 * without a text component it logs an error instead.
 */
#include "game/tools/show_system_info.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/system_info.h"
#include "engine/ui/text.h"

void ShowSystemInfo::OnFirstFrame() {
  auto* text = GetComponent<engine::ui::Text>();
  if (!text) {
    engine::Log::Error("ShowSystemInfo needs a UI text on its object");
    return;
  }
  text->text = engine::SystemInfo::GraphicsDeviceName() + "-" + engine::SystemInfo::OperatingSystem();
}
