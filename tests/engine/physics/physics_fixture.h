#pragma once
// A headless engine with a physics world, one physics step per frame, and a component that
// records the physics events its object hears.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace physics_test {

// "enter:Other", "stay:Other", "leave:Other", "begin:Other", "end:Other", named after the other object.
class EventLog : public engine::Component {
 public:
  std::vector<std::string> events;
  std::vector<engine::Collision> collisions;

  void OnTriggerEnter(engine::Collider& other) override { Add("enter", other); }
  void OnTriggerStay(engine::Collider& other) override { Add("stay", other); }
  void OnTriggerLeave(engine::Collider& other) override { Add("leave", other); }
  void OnCollisionBegin(const engine::Collision& c) override {
    Add("begin", *c.collider);
    collisions.push_back(c);
  }
  void OnCollisionEnd(const engine::Collision& c) override { Add("end", *c.collider); }

  // The events since the last call.
  std::vector<std::string> Take() { return std::exchange(events, {}); }

 private:
  void Add(const char* kind, engine::Collider& other) { events.push_back(std::string(kind) + ":" + other.GetName()); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { world = engine.AddSystem(std::make_unique<engine::PhysicsWorld>()); }

  engine::SceneObject* Object(const std::string& name, const engine::Vec3& position = engine::Vec3(0),
                              engine::Transform* parent = nullptr) {
    engine::SceneObject* o = engine.GetScene().CreateObject(name, parent);
    o->GetTransform().SetPosition(position);
    return o;
  }
  engine::BoxCollider* Box(engine::SceneObject* o, const engine::Vec3& size, bool trigger = false) {
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
  }
  engine::Rigidbody* Body(engine::SceneObject* o, bool kinematic, bool gravity = true) {
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(kinematic);
    body->SetUseGravity(gravity);
    return body;
  }
  // One frame holding exactly one physics step.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(engine::kFixedStep);
  }

  engine::Engine engine;
  engine::PhysicsWorld* world = nullptr;
};

}  // namespace physics_test
