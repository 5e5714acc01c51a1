#pragma once
// The feedback of a run: the dig's scrape and dust on the touch clipper, the rings over the parts
// of the pose still blocking the wall, the warning of the erase bar, the cue at each freeze and the
// ticking count of the win screen. Built after the erase bar, the win panel and the sound manager.
namespace engine {
class Scene;
class Transform;
}  // namespace engine
namespace QuarnelEngine::Scripts::Managers {
class SoundManager;
}
class BumpManager;
class DigBudget;
class RuntimeCircleClipper;
class WinState;

namespace scene {

void BuildRunFeedback(engine::Scene& s, engine::Transform* canvas, RuntimeCircleClipper& clipper, BumpManager& bump, const DigBudget& budget,
                      WinState& win, QuarnelEngine::Scripts::Managers::SoundManager& sound);

}  // namespace scene
