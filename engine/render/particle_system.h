#pragma once
// Particles simulated on the CPU and drawn as camera-facing quads (exhaust flames, dust).

#include <cstdint>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"

namespace rt {

/// `count` particles at `time` seconds into each cycle of `duration`.
struct ParticleBurst {
  RT_INSPECTABLE(ParticleBurst)
 public:
  float time = 0.f;
  int count = 10;
};

/// Emits particles from its object along its +z in a cone while playing, moves them with
/// gravity and drag, and fades and grows them from start to end values over their lifetime.
/// Simulated in the frame work with the game's delta time; its own random source, so the
/// game's random sequence is untouched. Drawn unlit with the material's texture (a soft dot
/// when none) and blend (Additive suits flames, Transparent dust).
class ParticleSystem : public Renderer {
  RT_INSPECTABLE(ParticleSystem)
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  bool playOnAwake = true;
  bool looping = true;
  /// Seconds of one cycle; a non-looping system stops emitting after one.
  float duration = 5.f;
  /// Particles per second while emitting.
  float emissionRate = 10.f;
  std::vector<ParticleBurst> bursts;
  /// Seconds a particle lives; each particle varies by +-`lifetimeJitter` of it (0..1).
  float startLifetime = 1.f;
  float lifetimeJitter = 0.2f;
  /// Metres per second along the emit direction.
  float startSpeed = 2.f;
  /// Metres across, at birth and at death.
  float startSize = 0.3f;
  float endSize = 0.6f;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  /// Multiples of 9.81 m/s^2 downward.
  float gravityModifier = 0.f;
  /// Fraction of speed lost per second (0..1).
  float drag = 0.f;
  /// Half angle of the emit cone in degrees (0 a straight jet, 90 a hemisphere).
  float coneAngle = 25.f;
  /// Particles start anywhere within this radius of the object.
  float shapeRadius = 0.f;
  /// Particles stay where they were emitted as the object moves; false: they move with it.
  bool worldSpace = true;
  /// Emission stops while this many are alive (1..100000).
  int maxParticles = 500;

  /// Starts (or keeps) emitting; restarts the cycle when it had stopped.
  void Play();
  /// Stops emitting; living particles fade out. `clear` removes them at once.
  void Stop(bool clear = false);
  void Clear();
  /// Emits `count` particles now, playing or not (negative counts do nothing).
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Advances by `dt` seconds (called by the frame work; tests call it directly).
  void Simulate(float dt);

  void OnCreate() override;
  void OnFrame() override;

  struct Particle {
    Vector3 position;  ///< world space, or local when !worldSpace
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
  };
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  float Random01();
  void EmitOne();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0;
  float emitCarry_ = 0;
  uint64_t rng_ = 0;
};

}  // namespace rt
