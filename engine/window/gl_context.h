#pragma once
// What differs between the desktop's GL context and a browser's: the context asked of SDL, vsync,
// the display's density and keeping the GL driver loaded.
#include <SDL2/SDL.h>

namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlContextName = "WebGL 2";
// The browser paces frames to the display itself; SDL's swap interval would fight it.
inline constexpr bool kHasSwapInterval = false;
#else
inline constexpr const char* kGlContextName = "OpenGL 3.3 core";
inline constexpr bool kHasSwapInterval = true;
#endif

// Sets SDL's GL attributes for the context the renderer is written for.
void RequestGlContext();
// Dots per inch of the display `window` is on; 0 when unknown.
float DisplayDpi(SDL_Window* window);
// Keeps every library loaded by now (the GL driver among them) mapped for the life of the process.
void PinGlDriver();

}  // namespace engine
