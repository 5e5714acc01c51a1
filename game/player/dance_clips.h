#pragma once
// The humanoid's animator controller: the ten dances, "Idle" and the humanoid states ("Running",
// "DynIdle", "JogBox", "Jumping", "Spin", "WaveDance", "Death"), each a clip of key poses authored
// as data, each reached from any state by the trigger of its own name.
//
// Several triggers fired in one frame are taken one per frame, the humanoid states' first, so the
// run trigger that follows a dance on the visible character gives way to the dance a frame later.
#include <array>
#include <memory>
#include <string_view>

#include "engine/render/animator.h"

namespace player {

inline constexpr std::array<std::string_view, 10> kDanceTriggers{
    "Gangnam", "Macerana", "WaveHiphop", "Thriller", "HipHop", "Twerk", "MoonWalk", "BellyDance", "RoboDance", "BreakDance"};
inline constexpr std::array<std::string_view, 7> kHumanoidTriggers{"Running", "DynIdle", "JogBox", "Jumping",
                                                                   "Spin",    "WaveDance", "Death"};
inline constexpr std::string_view kIdleState = "Idle";

// Shared by every figure: the three figures of the player play the same clips.
std::shared_ptr<const engine::AnimatorController> HumanoidAnimatorController();

}  // namespace player
