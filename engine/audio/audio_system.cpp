/*
 * Turns the state of the live sources into a snapshot of voices for the mixer. EndFrame passes the
 * frame's real time to Sync, which moves each source's clock, works out its gains and pitch, and
 * submits the list. From there either the device pulls sound on SDL's audio thread or, with no
 * device, Capture mixes on the caller's thread.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace rt {

namespace {

AudioSystem* g_current = nullptr;

// Infinity counts as silent too, not as full volume.
float Unit(float v) {
  return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}

// Must clamp the same way as Rate() in audio_source.cpp, or a source's clock would drift from what
// the mixer is told to play.
float PlayRate(float pitch) {
  return std::isnan(pitch) ? 1.f : std::clamp(pitch, 0.f, 3.f);
}

struct Gains {
  float left, right;
};

// Loudness and pan of a source for the listener (2D sources ignore it).
Gains SourceGains(const AudioSource& s, const AudioListener* listener, float base) {
  const float blend = Unit(s.spatialBlend);
  if (blend <= 0.f || !listener || base <= 0.f) return {base, base};
  const Vector3 d = s.transform().position() - listener->transform().position();
  const float dist = d.Magnitude();
  // The 0.01 floor keeps the falloff above zero, and maxD is never below minD because clamp needs
  // ordered bounds.
  const float minD = std::max(0.01f, std::isfinite(s.minDistance) ? s.minDistance : 1.f);
  const float maxD = std::max(minD, std::isfinite(s.maxDistance) ? s.maxDistance : minD);
  // With distances 1 and 500, a source 4 m away gets 0.25, and from 500 m outward it stays at
  // 0.002.
  const float attenuation = minD / std::clamp(dist, minD, maxD);
  float pan = dist > 1e-4f ? Vector3::Dot(d / dist, listener->transform().right()) : 0.f;
  pan *= blend;
  const float g = base * (1.f + (attenuation - 1.f) * blend);
  // Pan only lowers the far ear and never boosts the near one: pan 0.5 gives left 0.5 g and right
  // g.
  return {g * std::min(1.f, 1.f - pan), g * std::min(1.f, 1.f + pan)};
}

}  // namespace

AudioSystem::AudioSystem(AudioSettings settings)
    : settings_(std::move(settings)), previous_(g_current) {
  g_current = this;
  int rate = settings_.outputRate;
  if (settings_.openDevice) {
    device_ = AudioDevice::Open(settings_.driver, settings_.outputRate,
                                std::clamp(settings_.bufferFrames, 64, 8192));
    if (device_) rate = device_->rate();
  }
  // Built after the device opens, because the mixer must render at the rate the device really got,
  // and before Start, which needs it.
  mixer_ = std::make_unique<Mixer>(rate);
  if (device_) device_->Start(*mixer_);
}

AudioSystem::~AudioSystem() {
  device_.reset();  // the audio thread lets go of the mixer first
  mixer_.reset();
  g_current = previous_;
}

AudioSystem* AudioSystem::Current() {
  return g_current;
}

std::string AudioSystem::driverName() const {
  return device_ ? device_->driver() : std::string();
}

void AudioSystem::SetCategoryMuted(AudioCategory category, bool muted) {
  const size_t index = static_cast<size_t>(category);
  if (index >= categoryMuted_.size()) {
    Log::Error("audio: no sound category " + std::to_string(index) + " to mute");
    return;
  }
  categoryMuted_[index] = muted;
}

bool AudioSystem::IsCategoryMuted(AudioCategory category) const {
  const size_t index = static_cast<size_t>(category);
  return index < categoryMuted_.size() && categoryMuted_[index];
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = Unit(volume);
}

void AudioSystem::EndFrame() {
  // With no engine current the clocks stand still, but a snapshot is still submitted.
  Sync(Engine::HasCurrent() ? Time::realFrameDelta() : 0.0);
}

void AudioSystem::Sync(double seconds) {
  const AudioListener* listener = AudioListener::Active();
  std::vector<MixVoice> voices;
  // Copy the list: a source's clock never creates or destroys sources, but be safe anyway.
  const std::vector<AudioSource*> sources = AudioSource::All();
  for (AudioSource* s : sources) {
    if (!s->IsLive() || s->destroyRequested()) continue;
    if (!paused_) s->AdvancePlayback(seconds);
    // Read after the advance, so a clip that has just run out is left out. A paused clip stays in
    // the snapshot, flagged as paused.
    const bool hasClip = (s->isPlaying() || s->paused()) && s->voiceId() != 0;
    // While the system is paused nothing is marked, so a sound started then stays fresh and begins
    // at its start after the pause.
    if (!paused_) s->MarkSubmitted();
    if (!hasClip && s->shots().empty()) continue;
    float base = Unit(s->volume) * masterVolume_;
    if (s->mute || IsCategoryMuted(s->category)) base = 0.f;
    const Gains g = SourceGains(*s, listener, base);
    const float pitch = PlayRate(s->pitch);
    if (hasClip) {
      MixVoice v;
      v.id = s->voiceId();
      v.clip = s->clip.shared();
      v.gainLeft = g.left;
      v.gainRight = g.right;
      v.pitch = pitch;
      v.loop = s->loop;
      v.paused = s->paused() || paused_;
      v.start = s->time();
      voices.push_back(std::move(v));
    }
    for (const AudioSource::Shot& shot : s->shots()) {
      MixVoice v;
      v.id = shot.id;
      v.clip = shot.clip.shared();
      v.gainLeft = g.left * shot.volumeScale;
      v.gainRight = g.right * shot.volumeScale;
      v.pitch = pitch;
      v.paused = paused_;
      v.start = shot.time;
      voices.push_back(std::move(v));
    }
  }
  // Counted before the move empties the list.
  lastVoices_ = voices.size();
  mixer_->Submit(std::move(voices));
}

std::vector<float> AudioSystem::Capture(int frames) {
  std::vector<float> out(2 * static_cast<size_t>(std::max(0, frames)), 0.f);
  if (device_) {
    Log::Error(
        "audio: Capture needs capture mode (AudioSettings.openDevice = false); a device "
        "is open, so this returns silence");
    return out;
  }
  mixer_->Mix(out.data(), frames);
  return out;
}

}  // namespace rt
