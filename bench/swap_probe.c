// Preloaded into digdance by scripts/bench_window: at each buffer swap it notes the time, the CPU
// time of the process and of the calling (main) thread, and the drawable size, and on exit writes
// them to $SWAP_PROBE_OUT, one swap a line. With $SWAP_PROBE_SIZE=WxH it first resizes the window,
// so builds without a size option can be measured at any size.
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

void SDL_GL_SwapWindow(SDL_Window* window) {
  static void (*real)(SDL_Window*);
  if (!real) {
    real = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    int w = 0, h = 0;
    const char* size = getenv("SWAP_PROBE_SIZE");
    if (size && sscanf(size, "%dx%d", &w, &h) == 2) SDL_SetWindowSize(window, w, h);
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
