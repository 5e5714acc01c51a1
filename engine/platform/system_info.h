#pragma once
// What the game can tell about the machine it runs on.
#include <string>
#include <vector>

namespace engine {

class SystemInfo {
 public:
  // The GL renderer's name in window mode; "Null Device" headless.
  static std::string GraphicsDeviceName();
  static void SetGraphicsDeviceName(std::string name);
  // For example "Debian GNU/Linux 12 (bookworm), Linux 6.1.0 x86_64".
  static std::string OperatingSystem();
};

struct CameraDevice {
  std::string name;
  bool isFrontFacing = false;
  // The device file that streams its pictures, for example "/dev/video0".
  std::string path;
};

class CameraDevices {
 public:
  // The video capture devices that deliver pictures, in device order; empty on a machine without cameras.
  static std::vector<CameraDevice> List();
};

}  // namespace engine
