/*
 * Scales each frame's turn by the elapsed time, so the rate holds at any frame rate.
 */
#include "game/props/rotate.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

void Rotate::OnFrame() { GetTransform().Rotate(eulerAngles * speed * engine::Time::DeltaTime()); }
