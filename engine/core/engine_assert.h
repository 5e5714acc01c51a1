#pragma once
// ENGINE_ASSERT(condition, "what to do instead"): stops the program on a programmer's mistake with a
// message that says how to fix it. On in every build but Release (the benchmarks' and the page's),
// so that tests and the sanitizer build catch the mistake where the standard assert, compiled out
// by NDEBUG, would not.
#ifdef DIGDANCE_NO_ENGINE_ASSERTS
#define ENGINE_ASSERT(condition, howToFix) static_cast<void>(0)
#else
#define ENGINE_ASSERT(condition, howToFix) \
  ((condition) ? static_cast<void>(0) : ::engine::detail::AssertFailed(#condition, howToFix, __FILE__, __LINE__))
#endif

namespace engine::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* howToFix, const char* file, int line);
}
