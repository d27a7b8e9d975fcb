#pragma once
// The reference scene of the physics benchmark and the determinism test: a 200 m ground,
// 40 static boxes in a ring, 60 dynamic 1.2 t boxes driven round the ring, and one body that
// casts two rays down each step (like a bike's wheels).

#include <cmath>

#include "engine/core/scene.h"
#include "engine/physics/physics.h"

namespace rt::reference {

inline constexpr int kStaticBoxes = 40;
inline constexpr int kMovingBoxes = 60;
inline constexpr float kBoxMass = 1200.f;

inline Vector3 StaticBoxPosition(int i) {
  float a = static_cast<float>(i) * 6.2831853f / kStaticBoxes;
  return {std::cos(a) * 40.f, 1.f, std::sin(a) * 40.f};
}
inline Vector3 StaticBoxSize() {
  return {3, 2, 3};
}
inline Vector3 MovingBoxPosition(int i) {
  float a = static_cast<float>(i) * 6.2831853f / kMovingBoxes;
  float r = 25.f + static_cast<float>(i % 3) * 4.f;
  return {std::cos(a) * r, 0.75f + static_cast<float>(i % 2) * 0.1f, std::sin(a) * r};
}
inline Vector3 MovingBoxSize() {
  return {2, 1.5f, 4};
}
/// The push that drives box `i` round the ring: toward 10 m/s along the tangent.
inline Vector3 DriveForce(Vector3 position, Vector3 velocity) {
  Vector3 tangent = Vector3{-position.z, 0, position.x}.Normalized();
  Vector3 want = tangent * 10.f;
  Vector3 error{want.x - velocity.x, 0, want.z - velocity.z};
  return error * (kBoxMass * 2.f);
}
inline Vector3 ProbePosition() {
  return {0, 0.8f, 0};
}
inline Vector3 ProbeSize() {
  return {0.6f, 0.6f, 2.0f};
}

/// Builds the scene through the engine's components. `moving` receives the 60 bodies and
/// `probe` the ray-casting body. `planeGround` puts an endless plane where the ground box is.
inline void Build(std::vector<Rigidbody*>& moving, Rigidbody*& probe, bool planeGround = false) {
  SceneObject& ground = CreateObject("Ground");
  if (planeGround) {
    ground.Add<PlaneCollider>();
  } else {
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.Add<BoxCollider>().size = {200, 1, 200};
  }
  for (int i = 0; i < kStaticBoxes; ++i) {
    SceneObject& o = CreateObject("Static");
    o.transform().SetPosition(StaticBoxPosition(i));
    o.Add<BoxCollider>().size = StaticBoxSize();
  }
  moving.clear();
  for (int i = 0; i < kMovingBoxes; ++i) {
    SceneObject& o = CreateObject("Moving");
    o.transform().SetPosition(MovingBoxPosition(i));
    o.Add<BoxCollider>().size = MovingBoxSize();
    Rigidbody& rb = o.Add<Rigidbody>();
    rb.mass = kBoxMass;
    moving.push_back(&rb);
  }
  SceneObject& p = CreateObject("Probe");
  p.transform().SetPosition(ProbePosition());
  p.Add<BoxCollider>().size = ProbeSize();
  probe = &p.Add<Rigidbody>();
  probe->mass = 200.f;
}

/// One step's game work: drive the boxes, cast the probe's two rays.
inline int Drive(const std::vector<Rigidbody*>& moving, Rigidbody& probe) {
  for (Rigidbody* rb : moving) rb->AddForce(DriveForce(rb->position(), rb->velocity));
  int hits = 0;
  RaycastHit hit;
  Vector3 p = probe.position();
  Vector3 f = probe.transform().forward();
  for (float side : {-0.9f, 0.9f}) {
    if (Physics::Raycast(p + f * side, Vector3::Down(), hit, 1.5f)) ++hits;
  }
  return hits;
}

}  // namespace rt::reference
