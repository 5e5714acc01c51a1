/*
 * Turns linear tween progress into eased progress by handing it to the tweeny library's curves.
 * Evaluate clamps its input, picks the curve for the enumerator and calls it through Run, which
 * fixes the value range at 0 to 1. No state is kept, so equal arguments give equal results.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <tweeny/easing.h>

namespace engine {
namespace {
// A template because each tweeny easing is an object of its own type, with no common base to pass.
template <class E>
float Run(const E& easing, float t) {
  // `template` is required since `run` is a member template of a dependent type.
  return easing.template run<float>(t, 0.0f, 1.0f);
}
}  // namespace

float Evaluate(Ease ease, float t) {
  using tweeny::easing;
  // Only the input is limited: a late frame's 1.2 evaluates as 1, but the curve's result is
  // returned unclamped.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return Run(easing::linear, t);
    case Ease::InSine: return Run(easing::sinusoidalIn, t);
    case Ease::OutSine: return Run(easing::sinusoidalOut, t);
    case Ease::InOutSine: return Run(easing::sinusoidalInOut, t);
    case Ease::InQuad: return Run(easing::quadraticIn, t);
    case Ease::OutQuad: return Run(easing::quadraticOut, t);
    case Ease::InOutQuad: return Run(easing::quadraticInOut, t);
    case Ease::InCubic: return Run(easing::cubicIn, t);
    case Ease::OutCubic: return Run(easing::cubicOut, t);
    case Ease::InOutCubic: return Run(easing::cubicInOut, t);
    case Ease::InQuart: return Run(easing::quarticIn, t);
    case Ease::OutQuart: return Run(easing::quarticOut, t);
    case Ease::InOutQuart: return Run(easing::quarticInOut, t);
    case Ease::InQuint: return Run(easing::quinticIn, t);
    case Ease::OutQuint: return Run(easing::quinticOut, t);
    case Ease::InOutQuint: return Run(easing::quinticInOut, t);
    // The exponential formula misses its ends: 2^(10(t-1)) at t = 0 is about 0.001, so the exact
    // end values are returned directly to avoid a small jump.
    case Ease::InExpo: return t <= 0 ? 0.0f : Run(easing::exponentialIn, t);
    case Ease::OutExpo: return t >= 1 ? 1.0f : Run(easing::exponentialOut, t);
    case Ease::InOutExpo: return t <= 0 ? 0.0f : t >= 1 ? 1.0f : Run(easing::exponentialInOut, t);
    case Ease::InCirc: return Run(easing::circularIn, t);
    case Ease::OutCirc: return Run(easing::circularOut, t);
    case Ease::InOutCirc: return Run(easing::circularInOut, t);
    case Ease::InBack: return Run(easing::backIn, t);
    case Ease::OutBack: return Run(easing::backOut, t);
    case Ease::InOutBack: return Run(easing::backInOut, t);
    case Ease::InElastic: return Run(easing::elasticIn, t);
    case Ease::OutElastic: return Run(easing::elasticOut, t);
    case Ease::InOutElastic: return Run(easing::elasticInOut, t);
    case Ease::InBounce: return Run(easing::bounceIn, t);
    case Ease::OutBounce: return Run(easing::bounceOut, t);
    case Ease::InOutBounce: return Run(easing::bounceInOut, t);
  }
  // Reached only by a value outside the enumerators, which then behaves as Linear.
  return t;
}

}  // namespace engine
