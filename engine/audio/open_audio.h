#pragma once
// The audio backend for a run: silent headless; with a window a DeferredAudio, which the window
// loop starts opening on the sound device, on another thread, once the first frame is shown
// (silent, with a log line, when no device opens), so the game never fails, nor waits, for want of sound.
#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

std::unique_ptr<AudioBackend> OpenAudio(bool headless);

}  // namespace engine
