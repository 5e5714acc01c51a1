/*
 * Hangs the developer tools under one holder stretched over its parent: the screenshot component
 * on the holder itself, the information line and the camera preview as its children. The preview's
 * controller writes to a label below the picture, and the two buttons under that label call back
 * into the same controller.
 */
#include "game/scene/developer_tools_setup.h"

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/scene/ui_elements.h"
#include "game/tools/screenshot_capture.h"
#include "game/tools/show_system_info.h"
#include "game/tools/web_cam_controller.h"

namespace scene {
namespace {

using engine::Vec2;
using namespace engine::ui;

template <class Handler>
void FlipButton(engine::Scene& s, const char* title, engine::Transform* parent, Vec2 position, Handler handler) {
  // Anchored to the parent's bottom-left corner, so a negative y puts the button below the parent.
  auto* object = Element(s, title, parent, {0, 0}, position, {58, 28});
  object->AddComponent<Image>()->color = {0.1f, 0.1f, 0.1f, 0.7f};
  object->AddComponent<Button>()->onClick.AddListener(handler);
  Label(s, "Label", &object->GetTransform(), {0.5f, 0.5f}, {0, 0}, {58, 28}, 16)->text = title;
}

}  // namespace

void BuildDeveloperTools(engine::Scene& s, engine::Transform* canvasParent) {
  auto* tools = s.CreateObject("DeveloperTools", canvasParent);
  tools->AddComponent<UiRect>()->Stretch();
  tools->AddComponent<ScreenshotCapture>();

  auto* info = Element(s, "SystemInfo", &tools->GetTransform(), {0.5f, 0}, {0, 15}, {530, 22});
  info->AddComponent<Text>()->fontSize = 12;
  info->AddComponent<ShowSystemInfo>();

  // The preview sits in the top-left corner, clear of the coin counter on the right.
  auto* preview = Element(s, "WebCam", &tools->GetTransform(), {0, 1}, {68, -88}, {120, 160});
  preview->AddComponent<RawImage>();
  auto* webCam = preview->AddComponent<WebCamController>();
  webCam->logText = Label(s, "CameraLog", &preview->GetTransform(), {0, 0}, {100, -13}, {200, 22}, 14);
  // The click handlers outlive this function, so each keeps its own copy of the Ref and tests it
  // before use.
  const engine::Ref<WebCamController> ref(webCam);
  // Centred at 29 and 91, the two 58-wide buttons cover 0 to 58 and 62 to 120, the preview's full
  // width.
  FlipButton(s, "FLIP H", &preview->GetTransform(), {29, -42}, [ref] {
    if (ref) ref->FlipHorizontal();
  });
  FlipButton(s, "FLIP V", &preview->GetTransform(), {91, -42}, [ref] {
    if (ref) ref->FlipVertical();
  });
}

}  // namespace scene
