#include "game/player/dance_clips.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/player/humanoid_skeleton.h"

namespace player {
namespace {

using engine::Vec3;

// A limb in the frontal plane, as the shadow shows it: the angle of its upper and of its lower
// part from hanging straight down, in degrees, outward positive (180: straight up; negative:
// across the body).
struct Limb {
  float upper = 0;
  float lower = 0;
};

// One key pose. Poses are written for the figure seen from behind, the way its shadow falls on
// the wall; every key sets every joint, so a frozen pose never depends on the state before.
struct Key {
  float time = 0;
  Limb armL{6, 6}, armR{6, 6};
  Limb legL{}, legR{};
  float lean = 0;              // torso toward +x, degrees
  float drop = 0;              // hips lowered by, knees bending to keep the feet down
  float kneeL = 0, kneeR = 0;  // thigh swung forward (negative: back), degrees
  float shift = 0;             // hips along x
  float turn = 0;              // hips about the vertical, degrees
  float swingL = 0, swingR = 0;  // arm swung forward, degrees
};

// A clip as its keyed poses, from which MakeClip writes the bones' channels. Loop lengths are set
// against the six seconds or so that a figure dances between two walls' freezes, so that each wall
// of a level catches the dance at another pose.
struct ClipKeys {
  std::string_view name;
  float length;
  bool loop;
  std::vector<Key> keys;
};

constexpr float kLegReach = 0.82f;  // hip joint to ankle along thigh and shin

float Degrees(float radians) { return radians * 180.0f / 3.14159265f; }

void AddArm(engine::AnimationClip& clip, float t, Bone upper, Bone lower, const Limb& limb, float swing, float side) {
  clip.AddRotation(BonePath(upper), t, {-swing, 0, side * limb.upper});
  clip.AddRotation(BonePath(lower), t, {0, 0, side * (limb.lower - limb.upper)});
}

void AddLeg(engine::AnimationClip& clip, float t, Bone upper, const Limb& limb, float bend, float knee, float side) {
  const auto lower = static_cast<Bone>(static_cast<int>(upper) + 1);
  const auto foot = static_cast<Bone>(static_cast<int>(upper) + 2);
  clip.AddRotation(BonePath(upper), t, {-bend - knee, 0, side * limb.upper});
  clip.AddRotation(BonePath(lower), t, {2 * bend + std::abs(knee), 0, side * (limb.lower - limb.upper)});
  clip.AddRotation(BonePath(foot), t, {-bend, 0, 0});
}

void AddKey(engine::AnimationClip& clip, float t, const Key& k) {
  // The left side lies toward -x: outward is a negative turn about z there, a positive one on the right.
  constexpr float kLeft = -1, kRight = 1;
  const float bend = Degrees(std::acos(std::max(0.0f, (kLegReach - k.drop) / kLegReach)));
  clip.AddPosition(BonePath(Bone::Hips), t, BoneDef(Bone::Hips).restPosition + Vec3(k.shift, -k.drop, 0));
  clip.AddRotation(BonePath(Bone::Hips), t, {0, k.turn, 0});
  clip.AddRotation(BonePath(Bone::Spine), t, {0, 0, -0.6f * k.lean});
  clip.AddRotation(BonePath(Bone::Chest), t, {0, 0, -0.4f * k.lean});
  clip.AddRotation(BonePath(Bone::Neck), t, {0, 0, 0});
  clip.AddRotation(BonePath(Bone::Head), t, {0, 0, 0.3f * k.lean});
  AddArm(clip, t, Bone::UpperArmL, Bone::LowerArmL, k.armL, k.swingL, kLeft);
  AddArm(clip, t, Bone::UpperArmR, Bone::LowerArmR, k.armR, k.swingR, kRight);
  clip.AddRotation(BonePath(Bone::HandL), t, {0, 0, 0});
  clip.AddRotation(BonePath(Bone::HandR), t, {0, 0, 0});
  AddLeg(clip, t, Bone::UpperLegL, k.legL, bend, k.kneeL, kLeft);
  AddLeg(clip, t, Bone::UpperLegR, k.legR, bend, k.kneeR, kRight);
}

std::shared_ptr<engine::AnimationClip> MakeClip(const ClipKeys& def) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = std::string(def.name);
  clip->length = def.length;
  clip->loop = def.loop;
  for (const Key& k : def.keys) AddKey(*clip, k.time, k);
  // A loop closes on its first pose.
  if (def.loop) AddKey(*clip, def.length, def.keys.front());
  return clip;
}

// Hands crossed low in front, the right one swinging a lasso above the head, on a bouncing trot.
ClipKeys Gangnam() {
  return {"Gangnam", 2.6f, true,
          {{.time = 0, .armL = {35, -40}, .armR = {35, -40}, .drop = 0.18f},
           {.time = 0.65f, .armL = {35, -40}, .armR = {35, -40}, .drop = 0.05f, .kneeR = 40},
           {.time = 1.3f, .armL = {35, -40}, .armR = {165, 185}, .drop = 0.18f},
           {.time = 1.95f, .armL = {35, -40}, .armR = {165, 150}, .drop = 0.05f, .kneeL = 40}}};
}

// One arm out, both out, hands on the head, hands on the hips with a sway.
ClipKeys Macerana() {
  return {"Macerana", 3.5f, true,
          {{.time = 0, .armL = {90, 90}, .armR = {15, 15}},
           {.time = 0.875f, .armL = {90, 90}, .armR = {90, 90}},
           {.time = 1.75f, .armL = {150, 246}, .armR = {150, 246}},
           {.time = 2.625f, .armL = {40, -39}, .armR = {40, -39}, .lean = -8, .shift = 0.12f},
           {.time = 3.062f, .armL = {40, -39}, .armR = {40, -39}, .lean = 8, .shift = -0.12f}}};
}

// A wave running through both outstretched arms while the body sways, up into a V and down again.
ClipKeys WaveHiphop() {
  return {"WaveHiphop", 2.2f, true,
          {{.time = 0, .armL = {90, 125}, .armR = {90, 55}, .lean = 6},
           {.time = 0.55f, .armL = {150, 150}, .armR = {150, 150}, .drop = 0.12f},
           {.time = 1.1f, .armL = {90, 55}, .armR = {90, 125}, .lean = -6},
           {.time = 1.65f, .armL = {45, 80}, .armR = {45, 80}, .drop = 0.12f}}};
}

// Claws raised to one side, leaning into them with a leg out, then to the other side.
ClipKeys Thriller() {
  return {"Thriller", 2.6f, true,
          {{.time = 0, .armL = {-70, -125}, .armR = {110, 150}, .legR = {25, 25}, .lean = 15},
           {.time = 0.65f, .armL = {60, 100}, .armR = {60, 100}, .drop = 0.1f},
           {.time = 1.3f, .armL = {110, 150}, .armR = {-70, -125}, .legL = {25, 25}, .lean = -15},
           {.time = 1.95f, .armL = {60, 100}, .armR = {60, 100}, .drop = 0.1f}}};
}

// A bounce with fists up, punching one arm high with the other knee raised.
ClipKeys HipHop() {
  return {"HipHop", 1.6f, true,
          {{.time = 0, .armL = {30, 170}, .armR = {30, 170}, .drop = 0.25f},
           {.time = 0.4f, .armL = {40, 10}, .armR = {170, 170}, .drop = 0.05f, .kneeL = 55},
           {.time = 0.8f, .armL = {30, 170}, .armR = {30, 170}, .drop = 0.25f},
           {.time = 1.2f, .armL = {170, 170}, .armR = {40, 10}, .drop = 0.05f, .kneeR = 55}}};
}

// In a crouch, elbows out, the hips shaking; now one hand thrown up, now the other.
ClipKeys Twerk() {
  return {"Twerk", 1.6f, true,
          {{.time = 0, .armL = {45, 60}, .armR = {45, 60}, .legL = {16, 16}, .legR = {16, 16}, .drop = 0.14f, .shift = 0.07f},
           {.time = 0.4f, .armL = {45, 60}, .armR = {45, 60}, .legL = {16, 16}, .legR = {16, 16}, .drop = 0.1f, .shift = -0.07f},
           {.time = 0.8f, .armL = {45, 60}, .armR = {150, 170}, .legL = {16, 16}, .legR = {16, 16}, .drop = 0.14f, .shift = 0.07f},
           {.time = 1.2f, .armL = {150, 170}, .armR = {45, 60}, .legL = {16, 16}, .legR = {16, 16}, .drop = 0.1f, .shift = -0.07f}}};
}

// A hand raised over the hat, gliding on alternately bent knees, the hand tipping out once.
ClipKeys MoonWalk() {
  return {"MoonWalk", 2.2f, true,
          {{.time = 0, .armL = {35, 35}, .armR = {155, 195}, .lean = -5, .kneeL = 34},
           {.time = 0.55f, .armL = {35, 35}, .armR = {155, 195}, .drop = 0.06f},
           {.time = 1.1f, .armL = {45, 45}, .armR = {95, 95}, .lean = 5, .kneeR = 34},
           {.time = 1.65f, .armL = {35, 35}, .armR = {155, 195}, .drop = 0.06f}}};
}

// One hand curved above the head and the other on the hip, the hips swaying; between the sways
// the low hand opens out.
ClipKeys BellyDance() {
  return {"BellyDance", 2.6f, true,
          {{.time = 0, .armL = {160, 220}, .armR = {40, -40}, .lean = -6, .shift = 0.12f},
           {.time = 0.65f, .armL = {160, 220}, .armR = {90, 60}, .drop = 0.08f},
           {.time = 1.3f, .armL = {40, -40}, .armR = {160, 220}, .lean = 6, .shift = -0.12f},
           {.time = 1.95f, .armL = {90, 60}, .armR = {160, 220}, .drop = 0.08f}}};
}

// Square arms snapping between held poses, stepping out to each side.
ClipKeys RoboDance() {
  return {"RoboDance", 2.2f, true,
          {{.time = 0, .armL = {90, 180}, .armR = {90, 180}},
           {.time = 0.385f, .armL = {90, 180}, .armR = {90, 180}},
           {.time = 0.55f, .armL = {90, 0}, .armR = {90, 180}, .legL = {20, 20}},
           {.time = 0.935f, .armL = {90, 0}, .armR = {90, 180}, .legL = {20, 20}},
           {.time = 1.1f, .armL = {90, 180}, .armR = {90, 0}, .legR = {20, 20}},
           {.time = 1.485f, .armL = {90, 180}, .armR = {90, 0}, .legR = {20, 20}},
           {.time = 1.65f, .armL = {0, 90}, .armR = {0, 90}},
           {.time = 2.035f, .armL = {0, 90}, .armR = {0, 90}}}};
}

// Low and wide, kicking one leg high to the side with the arms thrown out, then the other.
ClipKeys BreakDance() {
  return {"BreakDance", 2.4f, true,
          {{.time = 0, .armL = {150, 150}, .armR = {100, 100}, .legL = {65, 65}, .lean = 15, .drop = 0.3f},
           {.time = 0.8f, .armL = {60, 30}, .armR = {60, 30}, .legL = {28, 28}, .legR = {28, 28}, .drop = 0.35f},
           {.time = 1.6f, .armL = {100, 100}, .armR = {150, 150}, .legR = {65, 65}, .lean = -15, .drop = 0.3f}}};
}

ClipKeys Idle() {
  return {"Idle", 3.0f, true, {{.time = 0}, {.time = 1.5f, .armL = {9, 14}, .armR = {9, 14}, .drop = 0.02f}}};
}

ClipKeys Running() {
  return {"Running", 0.7f, true,
          {{.time = 0, .armL = {8, 8}, .armR = {8, 8}, .kneeL = 50, .kneeR = -25, .swingL = -45, .swingR = 45},
           {.time = 0.35f, .armL = {8, 8}, .armR = {8, 8}, .kneeL = -25, .kneeR = 50, .swingL = 45, .swingR = -45}}};
}

ClipKeys DynIdle() {
  return {"DynIdle", 2.0f, true,
          {{.time = 0, .armL = {10, 10}, .armR = {10, 10}, .shift = 0.05f},
           {.time = 1.0f, .armL = {10, 16}, .armR = {10, 16}, .shift = -0.05f}}};
}

ClipKeys JogBox() {
  return {"JogBox", 0.8f, true,
          {{.time = 0, .drop = 0.1f, .kneeL = 30, .kneeR = -15, .swingL = 80, .swingR = 80},
           {.time = 0.4f, .drop = 0.1f, .kneeL = -15, .kneeR = 30, .swingL = 80, .swingR = 80}}};
}

ClipKeys Jumping() {
  return {"Jumping", 1.0f, false,
          {{.time = 0, .armL = {20, 20}, .armR = {20, 20}, .drop = 0.2f},
           {.time = 0.3f, .armL = {170, 170}, .armR = {170, 170}},
           {.time = 0.6f, .armL = {160, 160}, .armR = {160, 160}, .kneeL = 30, .kneeR = 30},
           {.time = 1.0f}}};
}

ClipKeys Spin() {
  return {"Spin", 1.0f, true,
          {{.time = 0, .armL = {80, 80}, .armR = {80, 80}},
           {.time = 0.33f, .armL = {80, 80}, .armR = {80, 80}, .turn = 120},
           {.time = 0.67f, .armL = {80, 80}, .armR = {80, 80}, .turn = 240},
           {.time = 0.999f, .armL = {80, 80}, .armR = {80, 80}, .turn = 359}}};
}

ClipKeys WaveDance() {
  return {"WaveDance", 1.2f, true,
          {{.time = 0, .armR = {160, 130}, .lean = -4}, {.time = 0.6f, .armR = {160, 195}, .lean = 4}}};
}

ClipKeys Death() {
  return {"Death", 1.2f, false,
          {{.time = 0},
           {.time = 0.5f, .armL = {30, 30}, .armR = {30, 30}, .lean = 10, .drop = 0.3f},
           {.time = 1.2f, .armL = {60, 80}, .armR = {50, 70}, .lean = 20, .drop = 0.5f}}};
}

std::shared_ptr<engine::AnimatorController> MakeController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->defaultState = std::string(kIdleState);
  // Humanoid states first: when a dance and the run trigger arrive together, the run is taken
  // first and the dance overrides it on the next frame.
  const std::vector<ClipKeys> clips{Running(), DynIdle(),   JogBox(),  Jumping(), Spin(),    WaveDance(),
                                    Death(),   Gangnam(),   Macerana(), WaveHiphop(), Thriller(), HipHop(),
                                    Twerk(),   MoonWalk(),  BellyDance(), RoboDance(), BreakDance(), Idle()};
  for (const ClipKeys& def : clips) {
    controller->states.push_back({std::string(def.name), MakeClip(def), 1});
    controller->transitions.push_back({"", std::string(def.name), std::string(def.name), 1, 0.2f});
  }
  return controller;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> HumanoidAnimatorController() {
  static const std::shared_ptr<const engine::AnimatorController> controller = MakeController();
  return controller;
}

}  // namespace player
