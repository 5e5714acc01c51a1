/*
 * Holds one process-wide screen size and density that the setters overwrite; width and height stay
 * at least 1, the dpi is stored as given.
 */
#include "engine/platform/screen.h"

#include <algorithm>

namespace engine {
namespace {

int g_width = 540;
int g_height = 960;
float g_dpi = 96;

}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
float Screen::Dpi() { return g_dpi; }

void Screen::SetSize(int width, int height) {
  g_width = std::max(width, 1);
  g_height = std::max(height, 1);
}

void Screen::SetDpi(float dpi) { g_dpi = dpi; }

}  // namespace engine
