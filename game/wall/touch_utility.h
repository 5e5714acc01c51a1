#pragma once
// The touches the touch clipper reads; on a desktop the left mouse button is touch 0.
#include "engine/input/input.h"

struct TouchUtility {
  static int TouchCount() { return engine::Input::TouchCount(); }
  static engine::Touch GetTouch(int index) { return engine::Input::GetTouch(index); }
};
