#pragma once
// The window's size on the screen it opens on: the asked size when it fits the usable area (the
// screen less its panels), else scaled down whole, keeping the aspect, so a portrait window stays
// portrait and shows all of itself.
namespace engine {

struct WindowSize {
  int width = 0;
  int height = 0;
};

// `usable` is the area the window may take, its frame included; `frame` is the frame's own size
// (title bar and borders), zero when unknown. An unknown usable area (zero or less) keeps `wanted`.
WindowSize FitWindow(WindowSize wanted, WindowSize usable, WindowSize frame = {});

}  // namespace engine
