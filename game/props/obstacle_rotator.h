#pragma once
// A marker the scene may put on an obstacle; its activation does nothing.
#include "engine/core/component.h"

class ObstacleRotator : public engine::Component {};
