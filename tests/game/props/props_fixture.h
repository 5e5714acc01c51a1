#pragma once
// A headless engine with a physics world and the game's layers, for the obstacle props.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/engine/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

class PropsTest : public ::testing::Test {
 protected:
  PropsTest() {
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
  }

  engine::SceneObject* Object(const std::string& name, const engine::Vec3& position = engine::Vec3(0),
                              engine::Transform* parent = nullptr) {
    engine::SceneObject* o = engine.GetScene().CreateObject(name, parent);
    o->GetTransform().SetPosition(position);
    return o;
  }
  static engine::BoxCollider* Box(engine::SceneObject* o, const engine::Vec3& size, bool trigger) {
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
  }
  // A kinematic box on the named layer, which a trigger hears when it moves in.
  engine::SceneObject* Presser(const std::string& name, std::string_view layer, const engine::Vec3& position) {
    engine::SceneObject* o = Object(name, position);
    o->SetLayer(engine::Layers::NameToLayer(layer));
    Box(o, engine::Vec3(0.5f), false);
    o->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    return o;
  }
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * 60))); }

  engine::Engine engine;  // 60 frames per second
};
