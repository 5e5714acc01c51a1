#pragma once
// SDL_mixer's functions, from the library loaded when sound first needs it rather than with the
// game: the library and the codecs it links (MIDI, tracker, FLAC, MP3, Opus, Vorbis) take longer to
// load than a frame to draw, and the first frame plays no sound. The browser build links it.
#include <SDL2/SDL_mixer.h>

#include <string>

namespace engine {

#define DIGDANCE_MIXER_FUNCTIONS(X)                                                                                      \
  X(OpenAudio) X(CloseAudio) X(QuerySpec) X(AllocateChannels) X(LoadWAV_RW) X(FreeChunk) X(GroupAvailable) X(PlayChannel) \
  X(Volume) X(Pause) X(Resume) X(Paused) X(Playing) X(HaltChannel) X(RegisterEffect) X(UnregisterAllEffects)

struct MixerLibrary {
#define DIGDANCE_MIXER_MEMBER(name) decltype(&Mix_##name) name = nullptr;
  DIGDANCE_MIXER_FUNCTIONS(DIGDANCE_MIXER_MEMBER)
#undef DIGDANCE_MIXER_MEMBER
};

// The functions, loaded on the first call; null when the library or one of them is missing, with
// `error` (if given) saying why.
const MixerLibrary* Mixer(std::string* error = nullptr);

}  // namespace engine
