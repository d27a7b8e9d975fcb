/*
 * Advances a list of particles by one time step per frame and adds new ones. OnFrame passes the
 * frame's delta to Simulate, which ages, moves and removes old particles before it emits; bursts
 * and the steady rate both go through Emit to EmitOne, which picks a random direction, start point
 * and lifetime. The cycle clock and the fractional emission carry persist between frames, and Play
 * resets them only when the system was stopped.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/inspect/inspector.h"
#include "engine/render/component_list.h"

namespace rt {

RT_INSPECT(ParticleBurst) {
  RT_FIELDS(i, time, count);
}

RT_INSPECT(ParticleSystem) {
  i.Base<Renderer>();
  RT_FIELDS(i, playOnAwake, looping, duration, emissionRate, bursts, startLifetime, lifetimeJitter,
            startSpeed, startSize, endSize, startColor, endColor, gravityModifier, drag, coneAngle,
            shapeRadius, worldSpace, maxParticles);
  RT_OPS(i, Play, Stop, Clear, Emit, isPlaying, particleCount);
}

ParticleSystem::ParticleSystem() {
  ComponentList<ParticleSystem>::Add(this);
  // Different ids give different start states. A state of zero would stay zero, as the shifts and
  // xors cannot leave it.
  rng_ = 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(id()) * 0x2545F4914F6CDD1Dull);
}

ParticleSystem::~ParticleSystem() {
  ComponentList<ParticleSystem>::Remove(this);
}

void ParticleSystem::OnCreate() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnFrame() {
  Simulate(Time::frameDelta());
}

float ParticleSystem::Random01() {
  // xorshift64*: cheap and independent of the game's random sequence.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // Keeps the top 24 bits and divides by 2^24, which a float holds exactly, so the result is at
  // least 0 and below 1.
  return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / 16777216.f;
}

void ParticleSystem::Play() {
  if (!playing_) {
    cycleTime_ = 0;
    emitCarry_ = 0;
  }
  playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int k = 0; k < count; ++k) EmitOne();
}

void ParticleSystem::EmitOne() {
  // Checked per particle, so a large Emit is cut short: with 495 alive and a limit of 500,
  // Emit(10) adds 5.
  if (particleCount() >= std::clamp(maxParticles, 1, 100000)) return;
  const float kDeg = 3.14159265f / 180.f;
  float cone = std::clamp(coneAngle, 0.f, 180.f) * kDeg;
  // Uniform over the cone's cap: cos(theta) uniform in [cos(cone), 1].
  float cosT = 1 - Random01() * (1 - std::cos(cone));
  float sinT = std::sqrt(std::max(0.f, 1 - cosT * cosT));
  float phi = Random01() * 2 * 3.14159265f;
  Vector3 localDir{sinT * std::cos(phi), sinT * std::sin(phi), cosT};
  Vector3 offset;
  if (shapeRadius > 0) {
    // The square root spreads points evenly over the disc: a draw of 0.25 gives half the radius,
    // which encloses a quarter of the area.
    float r = shapeRadius * std::sqrt(Random01());
    float a = Random01() * 2 * 3.14159265f;
    offset = {r * std::cos(a), r * std::sin(a), 0};
  }
  Particle p;
  p.lifetime = std::max(0.01f, startLifetime * (1 + lifetimeJitter * (Random01() * 2 - 1)));
  if (worldSpace) {
    const Transform& t = transform();
    p.position = t.position() + t.rotation() * offset;
    p.velocity = t.rotation() * localDir * startSpeed;
  } else {
    p.position = offset;
    p.velocity = localDir * startSpeed;
  }
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  // NaN passes the first comparison, hence the second test; a non-finite step would spoil
  // positions and the int conversion below.
  if (dt < 0 || !std::isfinite(dt)) return;
  // Age and move the living particles first, so new ones start at their birth point.
  const float g = 9.81f * gravityModifier;
  // The clamp makes strong drag stop a particle instead of reversing it: drag 0.5 over 0.1 s keeps
  // 0.95, drag 20 keeps 0.
  const float keep = std::clamp(1 - drag * dt, 0.f, 1.f);
  Vector3 gravity{0, -g * dt, 0};
  // Local particles need world-down expressed in the object's own axes, or gravity would tilt with
  // the object.
  if (!worldSpace) gravity = Quaternion::Inverse(transform().rotation()) * gravity;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity) * keep;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (!playing_) return;
  const float cycle = std::max(0.01f, duration);
  float before = cycleTime_;
  cycleTime_ += dt;
  // A burst fires when the cycle clock passes its time (time 0 on the first frame).
  for (const ParticleBurst& b : bursts) {
    // The half-open window keeps a burst on a frame boundary from firing in both frames.
    if (b.time >= before && b.time < cycleTime_) Emit(b.count);
  }
  emitCarry_ += std::max(0.f, emissionRate) * dt;
  // Whole particles are emitted and the fraction waits: at 10 per second and 0.016 s frames the
  // carry grows by 0.16, reaches 1.12 on the seventh frame, emits one and keeps 0.12.
  int n = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(n);
  Emit(n);
  if (cycleTime_ >= cycle) {
    if (looping) {
      // Keeps the overshoot, so cycles do not drift. With a 5 s cycle, a clock of 5.1 becomes 0.1,
      // and bursts before 0.1 fire now because the next window starts there.
      cycleTime_ = std::fmod(cycleTime_, cycle);
      for (const ParticleBurst& b : bursts) {
        if (b.time < cycleTime_) Emit(b.count);
      }
    } else {
      playing_ = false;
    }
  }
}

}  // namespace rt
