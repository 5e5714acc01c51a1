/*
 * Instantiates cubes under this object and gives each its own tween sequence. CreateCube has to
 * run before StartAnimation, which builds a sequence for the whole list, older cubes included.
 * Without a template no cubes are added.
 */
#include "game/props/cube_effect.h"

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"

void CubeEffect::OnActivate() {
  CreateCube();
  StartAnimation();
}

void CubeEffect::CreateCube() {
  const engine::SceneObject* cubeTemplate = _cubeTemplate.Get();
  if (!cubeTemplate) return;
  for (int i = 0; i < _cubeCount; ++i) {
    engine::SceneObject* cube = GetSceneObject().GetScene().Instantiate(*cubeTemplate, &GetTransform());
    cube->GetTransform().SetLocalScale(engine::Vec3(kCubeScale));
    cube->GetTransform().SetLocalPosition(engine::Vec3(0));
    _cubeList.emplace_back(cube);
  }
}

void CubeEffect::StartAnimation() {
  namespace tw = engine::tweens;
  const float d = _animationSpeed;
  for (const auto& ref : _cubeList) {
    engine::SceneObject* cube = ref.Get();
    if (!cube) continue;
    engine::Transform& t = cube->GetTransform();
    seq = tw::NewSequence();
    const float rx = engine::Random::Range(-1.0f, 1.0f);
    const float rz = engine::Random::Range(-1.0f, 1.0f);
    seq.Append(tw::LocalMove(t, {rx, _maxYPos * 0.5f, rz}, d).SetEase(engine::Ease::Linear));
    // Straight above the centre. (Twice the cube's world x and z, taken as local coordinates, agree
    // with this only for an effect at the world origin and throw the cubes far off anywhere else.)
    const engine::Vec3 local = t.GetLocalPosition();
    // local is read while the sequence is being built, before its first leg has moved anything. A
    // new cube is still at 0, so with the default height its target is (0, 1.5, 0), whatever rx
    // and rz were.
    seq.Append(tw::LocalMove(t, {2 * local.x, _maxYPos, 2 * local.z}, d).SetEase(engine::Ease::Linear));
    seq.Append(tw::LocalMove(t, engine::Vec3(0), d).SetEase(engine::Ease::Linear));
    // Join runs beside the leg appended last, so the shrinking happens during the return.
    seq.Join(tw::Scale(t, engine::Vec3(0), d));
    const float a = static_cast<float>(engine::Random::Range(0, kMaxTumbleDegrees));
    const float b = static_cast<float>(engine::Random::Range(0, kMaxTumbleDegrees));
    const float c = static_cast<float>(engine::Random::Range(0, kMaxTumbleDegrees));
    // Inserted at time 0 and lasting 3 * d, the tumble spans all three legs: 0.9 s with the
    // default 0.3.
    seq.Insert(0, tw::LocalRotate(t, {a, b, c}, 3 * d, engine::tweens::RotateMode::Fast));
  }
}
