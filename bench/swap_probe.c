// Preloaded into digdance by scripts/bench_window: at each buffer swap it notes the time, the CPU
// time of the process and of the calling (main) thread, and the drawable size, and on exit writes
// them to $SWAP_PROBE_OUT, one swap a line. With $SWAP_PROBE_SIZE=WxH the window opens at that size,
// so that builds without a size option can be measured at any size from their first frame on.
#define _GNU_SOURCE
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

enum { kMaxSwaps = 20000 };
struct Swap {
  double wall, process, thread;
  int width, height;
};
static struct Swap swaps[kMaxSwaps];
static int swapCount;
static long residentPages;

static double Seconds(clockid_t clock) {
  struct timespec t;
  clock_gettime(clock, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static long ResidentPages(void) {
  long size = 0, resident = 0;
  FILE* f = fopen("/proc/self/statm", "r");
  if (!f) return 0;
  if (fscanf(f, "%ld %ld", &size, &resident) != 2) resident = 0;
  fclose(f);
  return resident;
}

static void Write(void) {
  const char* path = getenv("SWAP_PROBE_OUT");
  FILE* f = path ? fopen(path, "w") : NULL;
  if (!f) return;
  fprintf(f, "rss_kb %ld\n", residentPages * (sysconf(_SC_PAGESIZE) / 1024));
  for (int i = 0; i < swapCount; ++i)
    fprintf(f, "%.6f %.6f %.6f %d %d\n", swaps[i].wall, swaps[i].process, swaps[i].thread, swaps[i].width, swaps[i].height);
  fclose(f);
}

static int AskedSize(int* w, int* h) {
  const char* size = getenv("SWAP_PROBE_SIZE");
  return size && sscanf(size, "%dx%d", w, h) == 2;
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  static SDL_Window* (*real)(const char*, int, int, int, int, Uint32);
  if (!real) real = (SDL_Window * (*)(const char*, int, int, int, int, Uint32)) dlsym(RTLD_NEXT, "SDL_CreateWindow");
  AskedSize(&w, &h);
  return real(title, x, y, w, h, flags);
}

// Before the first frame the window keeps the asked size (the game fits it to the screen's frame).
void SDL_SetWindowSize(SDL_Window* window, int w, int h) {
  static void (*real)(SDL_Window*, int, int);
  if (!real) real = (void (*)(SDL_Window*, int, int))dlsym(RTLD_NEXT, "SDL_SetWindowSize");
  int askedW = 0, askedH = 0;
  if (swapCount == 0 && AskedSize(&askedW, &askedH)) return;
  real(window, w, h);
}

void SDL_GL_SwapWindow(SDL_Window* window) {
  static void (*real)(SDL_Window*);
  if (!real) {
    real = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    atexit(Write);
  }
  real(window);
  if (swapCount < kMaxSwaps) {
    struct Swap* s = &swaps[swapCount++];
    s->wall = Seconds(CLOCK_MONOTONIC);
    s->process = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    s->thread = Seconds(CLOCK_THREAD_CPUTIME_ID);
    SDL_GL_GetDrawableSize(window, &s->width, &s->height);
  }
  if (swapCount % 60 == 0) residentPages = ResidentPages();
}
