#pragma once
// A texture fed by a video capture device (Video4Linux2, YUYV frames). Play opens the device and
// starts streaming; Update copies the newest frame in, stretched to the texture's size. A device
// that cannot be opened or streamed leaves the texture black, with the reason in the error log.
#include <cstdint>
#include <memory>

#include "engine/platform/system_info.h"
#include "engine/render/texture.h"

namespace engine {

class CameraTexture : public Texture2D {
 public:
  // The device is asked for this size; what it delivers is stretched to it.
  CameraTexture(CameraDevice device, int requestedWidth, int requestedHeight);
  ~CameraTexture() override;
  CameraTexture(const CameraTexture&) = delete;
  CameraTexture& operator=(const CameraTexture&) = delete;

  const CameraDevice& Device() const { return device_; }
  // False (and a log line) when the device cannot stream.
  bool Play();
  void Stop();
  bool IsPlaying() const { return stream_ != nullptr; }
  // Copies the newest frame that arrived since the last call; true when there was one.
  bool Update();

 private:
  struct Stream;
  CameraDevice device_;
  std::unique_ptr<Stream> stream_;
};

// One YUYV frame (rows top first, `bytesPerLine` apart) stretched onto the whole of `target`.
void CopyYuyvFrame(const std::uint8_t* frame, int width, int height, int bytesPerLine, Texture& target);

}  // namespace engine
