/*
 * Shows the game's props in a loop that needs no player. Scene helpers build the props, and
 * DemoTimeline components replay the punch, bomb, burst and pick-up by switching objects, starting
 * tweens or instantiating a template at set moments. The followers are driven by an orbiting
 * leader instead. The burst template is built before the burst loop and the pick-up, since both
 * take it.
 */
#include "game/demo/props_demo_scene.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/engine.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text_3d.h"
#include "framework/characters/character_controller.h"
#include "framework/pickables/pickable_object.h"
#include "framework/variables/layer_name.h"
#include "game/props/bomb.h"
#include "game/props/follower.h"
#include "game/props/punch_button.h"
#include "game/props/position_record_follower.h"
#include "game/props/position_recorder.h"
#include "game/props/simple_water.h"
#include "game/scene/props_setup.h"
#include "game/scene/shapes.h"

namespace demo {
namespace {

using engine::Color;
using engine::Vec3;
using namespace props;

// Runs its actions at fixed moments of a repeating period.
class DemoTimeline : public engine::Component {
 public:
  // The moment is in seconds from the start of the period and must be at least 0 and less than the
  // period; an action set exactly at the period's end never runs.
  struct Action {
    float at;
    std::function<void()> run;
  };
  float period = 1;
  std::vector<Action> actions;

 protected:
  // Splits the frame's time at each period's end so that no action is lost. With a period of 3, a
  // time of 2.9 and a 0.2 s frame, it runs the actions in 2.9 to 3, then those in 0 to 0.1, and
  // keeps 0.1. A frame longer than a period repeats the whole list as often as needed. The period
  // must be positive, or the loop would not end.
  void OnFrame() override {
    float end = time_ + engine::Time::DeltaTime();
    RunBetween(time_, std::min(end, period));
    while (end >= period) {
      end -= period;
      RunBetween(0, std::min(end, period));
    }
    time_ = end;
  }

 private:
  void RunBetween(float from, float to) {
    // The start is included and the end is not, so an action on the border of two frames runs
    // once. Actions due in the same span run in list order, not by their moments.
    for (const Action& a : actions)
      if (a.at >= from && a.at < to) a.run();
  }
  float time_ = 0;
};

// Loops around a centre on a tilted figure of eight.
class DemoOrbit : public engine::Component {
 public:
  Vec3 centre{0};
  float radius = 0.75f;
  float degreesPerSecond = 90;

 protected:
  void OnFrame() override {
    // The angle comes from total time, not from added steps, so the path does not drift. At 90
    // degrees per second a loop takes 4 s, and the doubled angle in the height makes it rise and
    // fall twice per loop.
    const float a = glm::radians(degreesPerSecond * engine::Time::TimeSinceStart());
    GetTransform().SetPosition(centre + Vec3(radius * std::cos(a), 0.35f * std::sin(2 * a), radius * std::sin(a)));
  }
};

DemoTimeline* Timeline(engine::Scene& s, const std::string& name, float period, std::vector<DemoTimeline::Action> actions) {
  auto* timeline = s.CreateObject(name)->AddComponent<DemoTimeline>();
  timeline->period = period;
  timeline->actions = std::move(actions);
  return timeline;
}

// Off and on again: what a pool does when it hands an object out anew.
void Reactivate(const engine::Ref<engine::SceneObject>& object) {
  // A destroyed object is skipped. One that is already off is simply switched on, so the object
  // ends active either way.
  if (engine::SceneObject* o = object.Get()) {
    o->SetActive(false);
    o->SetActive(true);
  }
}

// Labels stand a little above the ground so that, turned to the camera, they do not dip into it.
constexpr float kLabelHeight = 0.2f;

void Label(engine::Scene& s, const std::string& text, const Vec3& position) {
  auto* label = s.CreateObject(text + " Label")->AddComponent<engine::ui::Text3D>();
  label->text = text;
  label->fontSize = 0.3f;
  label->color = {0.1f, 0.12f, 0.2f, 1};
  label->GetTransform().SetPosition(position + Vec3(0, kLabelHeight, 0));
  // Uses the camera's own rotation rather than aiming each label at it, so all labels stay
  // parallel to the picture.
  label->GetTransform().SetRotation(engine::LookRotation(kCameraLookAt - kCameraPosition));
}

void BuildStage(engine::Scene& s) {
  auto* cameraObject = s.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->GetTransform().SetPosition(kCameraPosition);
  cameraObject->GetTransform().SetRotation(engine::LookRotation(kCameraLookAt - kCameraPosition));
  cameraObject->AddComponent<engine::Camera>()->backgroundColor = kSkyColor;
  auto* sun = s.CreateObject("Sun")->AddComponent<engine::Light>();
  sun->GetTransform().SetRotation(engine::LookRotation(Vec3(0.4f, -0.8f, 0.6f)));
  // The ground's top lies at y 0, half its 0.1 thickness above its centre.
  scene::Shape(s, "Ground", nullptr, engine::MakeCubeMesh(1), kGroundColor, {0, -0.05f, 3}, {7, 0.1f, 12});
}

// A crate on the "GameCube" layer slides onto the button and off again; the button is re-armed
// before each press.
void BuildPunchTrap(engine::Scene& s) {
  PunchButton* button = scene::BuildPunchTrap(s, nullptr, kPunchTrapPosition);
  Label(s, "puncher", kPunchTrapPosition + Vec3(-0.9f, 0, -1.6f));
  // The crate is 0.4 high, so a centre 0.3 above the button's origin leaves its underside 0.1
  // above that origin.
  const Vec3 onButton = button->GetTransform().GetPosition() + Vec3(0, 0.3f, 0);
  const Vec3 aside = onButton + Vec3(-1.2f, 0, 0);
  engine::SceneObject* crate = scene::Shape(s, "Crate", nullptr, engine::MakeCubeMesh(0.4f), {0.72f, 0.5f, 0.28f, 1}, aside);
  crate->SetLayer(engine::Layers::NameToLayer(QuarnelEngine::Scripts::Variables::LayerName::GameCube));
  crate->AddComponent<engine::BoxCollider>()->SetSize(Vec3(0.4f));
  // Kinematic, so the tweens alone move the crate and gravity does not pull it down.
  crate->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  // The actions run long after this function has returned, so they capture references and
  // positions by value, never the local pointers.
  engine::Ref<engine::SceneObject> buttonObject(&button->GetSceneObject());
  engine::Ref<engine::Transform> crateTransform(&crate->GetTransform());
  // The crate arrives at 0.8 + 0.35 = 1.15 s, rests until 2 s and is clear again at 2.35 s. The
  // cycle must be longer than that, or the button would be re-armed while the crate is still
  // leaving.
  Timeline(s, "Punch Loop", kPunchCycle,
           {{0.0f, [buttonObject] { Reactivate(buttonObject); }},
            {0.8f, [crateTransform, onButton] { engine::tweens::Move(*crateTransform, onButton, 0.35f); }},
            {2.0f, [crateTransform, aside] { engine::tweens::Move(*crateTransform, aside, 0.35f); }}});
}

// The bomb bursts and is handed out again, keeping its size.
void BuildBomb(engine::Scene& s) {
  Bomb* bomb = scene::BuildBomb(s, nullptr, kBombPosition);
  Label(s, "bomb", kBombPosition + Vec3(0, 0, -0.8f));
  engine::Ref<Bomb> ref(bomb);
  // The burst is staged by hand: at 2.5 s the bomb's group is hidden and its explosion switched
  // on, and a second later the whole object is switched off and on.
  Timeline(s, "Bomb Loop", kBombCycle,
           {{2.5f,
             [ref] {
               ref->_bombGroup->SetActive(false);
               ref->_explosion->GetSceneObject().SetActive(true);
             }},
            {3.5f, [ref] { Reactivate(engine::Ref<engine::SceneObject>(&ref->GetSceneObject())); }}});
}

void BuildBurst(engine::Scene& s, engine::SceneObject* burst) {
  Label(s, "cube burst", kBurstPosition + Vec3(0, 0, -0.8f));
  engine::Ref<engine::SceneObject> burstTemplate(burst);
  // Each cycle makes a new copy of the template. The scene is asked for when the action runs, and
  // the rotation is the identity, written with w first.
  Timeline(s, "Burst Loop", kBurstCycle, {{0.2f, [burstTemplate] {
                                             engine::Engine::Current().GetScene().Instantiate(*burstTemplate, kBurstPosition,
                                                                                              engine::Quat(1, 0, 0, 0));
                                           }}});
}

// A stand-in for the character (it carries the character controller, held still) runs through the
// gem and back; the gem is handed out again before each pass.
void BuildPickUp(engine::Scene& s, engine::SceneObject* burstTemplate) {
  auto* pickUp = scene::BuildPickUp(s, nullptr, kPickUpPosition, burstTemplate);
  Label(s, "pick-up", kPickUpPosition + Vec3(0, 0, -0.9f));
  // The runner is 1 high, so a centre at 0.5 stands it at the gem's ground level; it starts and
  // ends 1.1 to either side.
  const Vec3 start = kPickUpPosition + Vec3(-1.1f, 0.5f, 0), end = kPickUpPosition + Vec3(1.1f, 0.5f, 0);
  engine::SceneObject* runner = scene::Shape(s, "Runner", nullptr, engine::MakeCylinderMesh(0.2f, 1, 14), {0.3f, 0.35f, 0.95f, 1}, start);
  runner->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 1, 0.4f});
  runner->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto* controller = runner->AddComponent<QuarnelEngine::Scripts::Characters::CharacterController>();
  controller->MoveLeftAndRight = controller->RotateByMovement = false;
  engine::Ref<engine::SceneObject> gem(&pickUp->GetSceneObject());
  engine::Ref<engine::Transform> body(&runner->GetTransform());
  // The gem is switched on once a cycle, before the outward run from 0.6 to 1.4 s. The way back
  // lasts from 2 to 2.8 s, so the cycle must be longer than 2.8 s for the runner to be home when
  // it restarts.
  Timeline(s, "Pick-up Loop", kPickUpCycle,
           {{0.0f, [gem] { Reactivate(gem); }},
            {0.6f, [body, end] { engine::tweens::Move(*body, end, 0.8f); }},
            {2.0f, [body, start] { engine::tweens::Move(*body, start, 0.8f); }}});
}

// A leader loops; a smoothed follower chases it and a row of markers replays its recorded path.
void BuildFollowers(engine::Scene& s) {
  engine::SceneObject* leader = scene::Shape(s, "Leader", nullptr, engine::MakeSphereMesh(0.2f, 14, 8), {0.95f, 0.45f, 0.1f, 1}, kTrailCentre);
  leader->AddComponent<DemoOrbit>()->centre = kTrailCentre;
  auto* recorder = leader->AddComponent<PositionRecorder>();
  for (int i = 1; i <= 6; ++i) {
    // Markers shrink as their delay grows: the first has size 0.152 and delay 7, the sixth 0.062
    // and 42, so the tail thins out away from the leader.
    const float size = 0.17f - 0.018f * static_cast<float>(i);
    engine::SceneObject* marker = scene::Shape(s, "Trail", nullptr, engine::MakeSphereMesh(size, 10, 6), {1, 0.75f, 0.3f, 1}, kTrailCentre);
    auto* trail = marker->AddComponent<PositionRecordFollower>();
    trail->Target = recorder;
    trail->Delay = 7 * i;
    trail->_followPositionX = trail->_followPositionY = trail->_followPositionZ = true;
  }
  // Starts 0.8 above the path's centre, away from the leader, so the follower has a distance to
  // close from the beginning.
  engine::SceneObject* chaser = scene::Shape(s, "Follower", nullptr, engine::MakeCubeMesh(0.25f), {0.25f, 0.4f, 0.9f, 1}, kTrailCentre + Vec3(0, 0.8f, 0));
  auto* follower = chaser->AddComponent<Follower>();
  follower->Target = &leader->GetTransform();
  follower->Type = Follower::FollowType::World;
  follower->Offset = {0, 0.55f, 0.8f};  // z: the 0.8 an unmeasured z offset gives up at initialisation
  follower->FollowPositionSpeed = 3;
  follower->FollowRotation = false;
  Label(s, "follower and trail", kTrailCentre + Vec3(0.2f, -0.5f, -1));
}

void BuildProps(engine::Scene& s) {
  BuildPunchTrap(s);
  BuildBomb(s);
  scene::BuildThorns(s, nullptr, kThornsPosition, 5, 2);
  Label(s, "thorns", kThornsPosition + Vec3(0, 0, -0.8f));
  // One template serves both users below: the burst loop copies it each cycle and the pick-up is
  // built with it.
  engine::SceneObject* burst = scene::BuildCubeBurstTemplate(s);
  BuildBurst(s, burst);
  BuildPickUp(s, burst);
  BuildFollowers(s);
  // The same factor is applied to all three axes, so changing the cell size also changes the
  // height of the water's shape.
  scene::BuildWater(s, nullptr, kWaterCorner, kWaterCellsX, kWaterCellsZ)->GetTransform().SetLocalScale(Vec3(kWaterCellSize));
  Label(s, "water", kWaterCorner + Vec3(3, 0.3f, 0.8f));
}

}  // namespace

void BuildPropsDemoScene(engine::Scene& scene) {
  // Set on the engine and not on the scene, so it applies to everything the engine runs.
  scene.GetEngine().SetTargetFrameRate(kFrameRate);
  scene.Load([](engine::Scene& s) {
    BuildStage(s);
    BuildProps(s);
  });
}

}  // namespace demo
