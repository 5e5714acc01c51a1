#pragma once
// Shows the front camera's picture on the UI raw image of its object, with mirror switches for UI
// buttons; Escape quits the app.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/platform/system_info.h"

namespace engine {
class CameraTexture;
class Material;
namespace ui {
class Text;
}
}  // namespace engine

class WebCamController : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> logText;
  // Cleared when the device has no camera at all.
  bool camAvailable = false;
  std::shared_ptr<engine::CameraTexture> webcamTexture;
  std::shared_ptr<engine::Material> material;
  // Texture offset x, offset y, scale x, scale y, passed to the material as "uv_m".
  engine::Vec4 uv_m{0, 0, 1, 1};

  // Each call mirrors the picture once more.
  void FlipHorizontal();
  void FlipVertical();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;
  // The machine's cameras; tests stand in their own.
  virtual std::vector<engine::CameraDevice> ListCameras() const;

 private:
  void PassUvToMaterial();
};
