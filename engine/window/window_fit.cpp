/*
 * Fits a wanted window size into the usable area less the frame, with one scale for both sides.
 */
#include "engine/window/window_fit.h"

#include <algorithm>
#include <cmath>

namespace engine {

WindowSize FitWindow(WindowSize wanted, WindowSize usable, WindowSize frame) {
  const int roomW = usable.width - frame.width;
  const int roomH = usable.height - frame.height;
  if (usable.width <= 0 || usable.height <= 0 || roomW <= 0 || roomH <= 0 || wanted.width <= 0 || wanted.height <= 0) return wanted;
  if (wanted.width <= roomW && wanted.height <= roomH) return wanted;
  // The tighter side decides: 540x960 in a 1280x720 room gives min(2.37, 0.75), so 405x720.
  // Rounding down keeps it inside the room.
  const double scale = std::min(static_cast<double>(roomW) / wanted.width, static_cast<double>(roomH) / wanted.height);
  return {std::max(1, static_cast<int>(std::floor(wanted.width * scale))), std::max(1, static_cast<int>(std::floor(wanted.height * scale)))};
}

}  // namespace engine
