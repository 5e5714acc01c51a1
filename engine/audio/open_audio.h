#pragma once
// The audio backend for a run: silent headless; with a window the sound device, or silent (with a
// log line) when no device opens, so the game never fails for want of sound.
#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

std::unique_ptr<AudioBackend> OpenAudio(bool headless);

}  // namespace engine
