#pragma once
// Something a clip shape can dig into or fill.
#include "game/wall/clip_type.h"

class IClip;

class IDestructible {
 public:
  virtual ~IDestructible() = default;
  virtual void ExecuteClip(const IClip& clip, ClipType clipType) = 0;
};
