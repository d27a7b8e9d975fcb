#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

float SafePitch(float pitch) {
  if (std::isnan(pitch)) return 1.f;
  return std::clamp(pitch, 0.f, 4.f);
}

float SafeGain(float gain) {
  if (!std::isfinite(gain)) return 0.f;
  return std::clamp(gain, 0.f, 4.f);
}

}  // namespace

Mixer::Mixer(int outputRate) : rate_(std::clamp(outputRate, 8000, 192000)) {}

void Mixer::Submit(std::vector<MixVoice> voices) {
  std::erase_if(voices, [](const MixVoice& v) { return !v.clip || v.clip->frames <= 0; });
  std::sort(voices.begin(), voices.end(),
            [](const MixVoice& a, const MixVoice& b) { return a.id < b.id; });
  std::lock_guard lock(mutex_);
  pending_.swap(voices);
  hasPending_ = true;
  // `voices` now holds the unread snapshot (if any) and is freed outside the audio thread.
}

size_t Mixer::liveVoices() const {
  std::lock_guard lock(mutex_);
  return live_;
}

void Mixer::TakeSnapshot() {
  {
    std::lock_guard lock(mutex_);
    if (!hasPending_) return;
    incoming_.swap(pending_);
    hasPending_ = false;
  }
  // Both lists are sorted by id: walk them together, keeping the play position of voices that
  // carry on and starting the new ones where the game says.
  merged_.clear();
  merged_.reserve(incoming_.size());
  size_t old = 0;
  for (MixVoice& v : incoming_) {
    while (old < playing_.size() && playing_[old].voice.id < v.id) ++old;
    Playing p;
    if (old < playing_.size() && playing_[old].voice.id == v.id &&
        playing_[old].voice.clip == v.clip) {
      p = std::move(playing_[old]);
      p.voice = std::move(v);
    } else {
      const ClipSamples& c = *v.clip;
      double pos = std::max(0.0, std::isfinite(v.start) ? v.start : 0.0) * c.frequency;
      if (pos >= c.frames) {
        if (v.loop) {
          pos = std::fmod(pos, static_cast<double>(c.frames));
        } else {
          p.done = true;
        }
      }
      p.position = pos;
      // A new voice starts at its gain: ramping it up from zero would soften every attack.
      p.gainLeft = SafeGain(v.gainLeft);
      p.gainRight = SafeGain(v.gainRight);
      p.voice = std::move(v);
    }
    merged_.push_back(std::move(p));
  }
  playing_.swap(merged_);
  merged_.clear();
  incoming_.clear();
}

void Mixer::Render(Playing& p, float* out, int frames) {
  const MixVoice& v = p.voice;
  const ClipSamples& c = *v.clip;
  const float targetL = SafeGain(v.gainLeft), targetR = SafeGain(v.gainRight);
  const double step = static_cast<double>(SafePitch(v.pitch)) * c.frequency / rate_;
  const double length = c.frames;
  if (p.done || v.paused || step <= 0.0) {
    p.gainLeft = targetL;
    p.gainRight = targetR;
    return;
  }
  if (targetL == 0.f && targetR == 0.f && p.gainLeft == 0.f && p.gainRight == 0.f) {
    // Silent: only the play position moves, so it is in the right place when heard again.
    p.position += step * frames;
    if (p.position >= length) {
      if (v.loop) {
        p.position = std::fmod(p.position, length);
      } else {
        p.done = true;
      }
    }
    return;
  }
  float gl = p.gainLeft, gr = p.gainRight;
  const float dl = (targetL - gl) / static_cast<float>(frames);
  const float dr = (targetR - gr) / static_cast<float>(frames);
  const float* d = c.data.data();
  const int n = c.frames;
  double pos = p.position;
  for (int k = 0; k < frames; ++k) {
    if (pos >= length) {
      if (!v.loop) {
        p.done = true;
        break;
      }
      pos = std::fmod(pos, length);
    }
    const int i = static_cast<int>(pos);
    const float frac = static_cast<float>(pos - i);
    // Interpolating across the loop point reads the first sample; a one-shot holds its last.
    const int j = i + 1 < n ? i + 1 : (v.loop ? 0 : i);
    gl += dl;
    gr += dr;
    if (c.channels == 1) {
      const float s = d[i] + (d[j] - d[i]) * frac;
      out[2 * k] += s * gl;
      out[2 * k + 1] += s * gr;
    } else {
      const float l = d[2 * i] + (d[2 * j] - d[2 * i]) * frac;
      const float r = d[2 * i + 1] + (d[2 * j + 1] - d[2 * i + 1]) * frac;
      out[2 * k] += l * gl;
      out[2 * k + 1] += r * gr;
    }
    pos += step;
  }
  p.position = pos;
  p.gainLeft = targetL;
  p.gainRight = targetR;
}

void Mixer::Mix(float* out, int frames) {
  if (!out || frames <= 0) return;
  std::fill(out, out + 2 * static_cast<size_t>(frames), 0.f);
  TakeSnapshot();
  size_t live = 0;
  for (Playing& p : playing_) {
    Render(p, out, frames);
    if (!p.done) ++live;
  }
  for (size_t k = 0; k < 2 * static_cast<size_t>(frames); ++k) {
    out[k] = std::clamp(out[k], -1.f, 1.f);
  }
  std::lock_guard lock(mutex_);
  live_ = live;
}

}  // namespace rt
