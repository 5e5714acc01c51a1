/*
 * Picks a camera on the first frame, starts its texture and hands it to the raw image's material,
 * then updates the texture each frame and stops it on destruction. The flips only change `uv_m`,
 * which PassUvToMaterial copies to the material.
 */
#include "game/tools/web_cam_controller.h"

#include "engine/engine/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/camera_texture.h"
#include "engine/platform/screen.h"
#include "engine/render/material.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

std::vector<engine::CameraDevice> WebCamController::ListCameras() const { return engine::CameraDevices::List(); }

void WebCamController::OnFirstFrame() {
  const std::vector<engine::CameraDevice> devices = ListCameras();
  if (devices.empty()) {
    if (logText) logText->text = "No camera detected";
    camAvailable = false;
  }
  // With several front cameras the last one wins.
  for (const engine::CameraDevice& device : devices) {
    if (!device.isFrontFacing) continue;
    if (logText) logText->text = "Detect front camera";
    webcamTexture = std::make_shared<engine::CameraTexture>(device, engine::Screen::Width(), engine::Screen::Height());
  }
  // Play comes after the loop, so only the texture finally kept is started.
  if (webcamTexture) webcamTexture->Play();

  auto* image = GetComponent<engine::ui::RawImage>();
  if (!image) {
    engine::Log::Error("WebCamController needs a UI raw image on its object");
    return;
  }
  // A material already on the image is reused and changed in place; a new unlit one is made only
  // when there is none.
  if (!image->material) image->material = std::make_shared<engine::Material>(engine::shaders::kUnlit);
  material = image->material;
  material->SetTexture("_MainTex", webcamTexture);
  // This discards any flip made before the first frame.
  uv_m = {0, 0, 1, 1};
  PassUvToMaterial();
}

void WebCamController::OnFrame() {
  if (engine::Input::GetKeyDown("escape")) GetSceneObject().GetScene().GetEngine().RequestQuit();
  if (webcamTexture) webcamTexture->Update();
}

void WebCamController::OnDestroy() {
  if (webcamTexture) webcamTexture->Stop();
}

void WebCamController::FlipHorizontal() {
  // An offset of 0 marks the unmirrored state. Mirrored, offset 1 and scale -1 make u = 0.25 read
  // from 1 - 0.25 = 0.75; offset and scale must change together, or the picture would be sampled
  // outside 0 to 1.
  const bool mirror = uv_m.x == 0;
  uv_m.x = mirror ? 1.0f : 0.0f;
  uv_m.z = mirror ? -1.0f : 1.0f;
  PassUvToMaterial();
}

void WebCamController::FlipVertical() {
  // Uses y and w only, so it combines freely with the horizontal flip; both together turn the
  // picture by 180 degrees.
  const bool mirror = uv_m.y == 0;
  uv_m.y = mirror ? 1.0f : 0.0f;
  uv_m.w = mirror ? -1.0f : 1.0f;
  PassUvToMaterial();
}

void WebCamController::PassUvToMaterial() {
  // There is no material before the first frame or when the raw image is absent; `uv_m` then
  // changes without being passed on.
  if (material) material->SetVector("uv_m", uv_m);
}
