#pragma once
// A real engine with a physics world, stepped one physics step at a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"

namespace rt {

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() { engine.AddSubsystem(world); }
  ~PhysicsFixture() override {
    Physics::ResetCollisionMatrix();
    Physics::queriesHitTriggers = false;
  }

  /// `n` physics steps of the fixed 0.02 s (without frame work).
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.PhysicsStep(kStepDelta);
  }

  SceneObject& Box(const std::string& name, Vector3 position, Vector3 size, bool dynamic,
                   float mass = 1.f) {
    SceneObject& o = CreateObject(name);
    o.transform().SetPosition(position);
    o.Add<BoxCollider>().size = size;
    if (dynamic) o.Add<Rigidbody>().mass = mass;
    return o;
  }

  SceneObject& Ground(float y = 0.f) {
    return Box("Ground", {0, y - 0.5f, 0}, {200, 1, 200}, false);
  }

  // Declared before the engine so the engine (which calls its subsystems while tearing
  // down) goes first.
  PhysicsWorld world;
  Engine engine;
};

/// Counts the contact calls its object gets, by kind and by the other collider's object.
class ContactLog : public Component {
 public:
  std::vector<std::string> calls;  // "TriggerEnter:Other", "CollisionStay:Ground", ...

  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
  void OnVolumeEnter(Collider& other) override { Note("TriggerEnter", other); }
  void OnVolumeStay(Collider& other) override { Note("TriggerStay", other); }
  void OnVolumeExit(Collider& other) override { Note("TriggerExit", other); }
  void OnContactBegin(const Collision& c) override { NoteCollision("CollisionEnter", c); }
  void OnContactStay(const Collision& c) override { NoteCollision("CollisionStay", c); }
  void OnContactEnd(const Collision& c) override { NoteCollision("CollisionExit", c); }

  Collision lastCollision;

 private:
  void Note(const char* what, Collider& other) {
    calls.push_back(std::string(what) + ":" + other.object().name());
  }
  void NoteCollision(const char* what, const Collision& c) {
    lastCollision = c;
    calls.push_back(std::string(what) + ":" + (c.object() ? c.object()->name() : "?"));
  }
};

}  // namespace rt
