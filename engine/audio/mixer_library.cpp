/*
 * Fills one table of SDL_mixer function pointers for the whole process, on the first call to
 * Mixer. The browser build takes the linked functions' addresses; elsewhere the shared library is
 * opened and each name looked up in it. Either way, later calls get the same result.
 */
#include "engine/audio/mixer_library.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <memory>

namespace engine {

#ifdef __EMSCRIPTEN__

const MixerLibrary* Mixer(std::string*) {
  static const MixerLibrary library = [] {
    MixerLibrary l;
#define DIGDANCE_MIXER_LINKED(name) l.name = &Mix_##name;
    DIGDANCE_MIXER_FUNCTIONS(DIGDANCE_MIXER_LINKED)
#undef DIGDANCE_MIXER_LINKED
    return l;
  }();
  return &library;
}

#else

namespace {

constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

struct Loaded {
  std::unique_ptr<MixerLibrary> library;
  std::string problem;
};

// A failed lookup returns before the table is moved into the result, so callers see all the
// functions or none, never a half-filled table.
Loaded Load() {
  Loaded loaded;
  // Kept loaded to the end: its audio thread and effects may run until the process exits.
  void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle) {
    // dlerror may return null, and a std::string can't be built from that.
    const char* why = dlerror();
    loaded.problem = why ? why : std::string("can't load ") + kSoname;
    return loaded;
  }
  auto library = std::make_unique<MixerLibrary>();
#define DIGDANCE_MIXER_FOUND(name)                                                          \
  library->name = reinterpret_cast<decltype(&Mix_##name)>(dlsym(handle, "Mix_" #name)); \
  if (!library->name) {                                                                     \
    loaded.problem = std::string(kSoname) + " has no Mix_" #name;                           \
    return loaded;                                                                          \
  }
  DIGDANCE_MIXER_FUNCTIONS(DIGDANCE_MIXER_FOUND)
#undef DIGDANCE_MIXER_FOUND
  loaded.library = std::move(library);
  return loaded;
}

}  // namespace

const MixerLibrary* Mixer(std::string* error) {
  // Load runs once even when several threads call first, and a failure is kept too: later calls
  // report the same problem without trying again.
  static const Loaded loaded = Load();
  if (error) *error = loaded.problem;
  return loaded.library.get();
}

#endif

}  // namespace engine
