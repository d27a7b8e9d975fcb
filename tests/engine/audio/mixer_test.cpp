#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/clip_synth.h"
#include "tests/engine/audio/audio_fixture.h"

namespace rt {
namespace {

using testing::Constant;
using testing::MeasureFrequency;
using testing::Peak;

MixVoice Voice(uint64_t id, const AudioClip& clip, float pitch = 1.f, bool loop = false) {
  MixVoice v;
  v.id = id;
  v.clip = clip.shared();
  v.pitch = pitch;
  v.loop = loop;
  return v;
}

std::vector<float> MixOnce(Mixer& mixer, int frames) {
  std::vector<float> out(2 * static_cast<size_t>(frames));
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(MixerTest, PitchResamplesTheToneToTheRightFrequency) {
  struct Case {
    int clipRate;
    float tone;
    float pitch;
  } cases[] = {
      {48000, 440.f, 1.f},    // straight copy
      {48000, 440.f, 0.5f},   // an octave down
      {22050, 440.f, 1.f},    // rate conversion alone
      {22050, 300.f, 2.2f},   // the engine's top pitch on a low-rate clip
      {44100, 1000.f, 0.8f},  // the engine's idle pitch
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.clipRate << " Hz clip, " << c.tone << " Hz x " << c.pitch);
    Mixer mixer(48000);
    AudioClip tone = synth::Sine("tone", c.tone, 1.f, 0.5f, c.clipRate);
    mixer.Submit({Voice(1, tone, c.pitch, true)});
    const std::vector<float> out = MixOnce(mixer, 24000);
    EXPECT_NEAR(MeasureFrequency(out, 48000), c.tone * c.pitch, c.tone * c.pitch * 0.002);
    EXPECT_NEAR(Peak(out), 0.5f, 0.01f);
  }
}

TEST(MixerTest, LoopsRepeatWhileOneShotsEndAtTheirLastSample) {
  Mixer mixer(48000);
  AudioClip blip = Constant(0.25f, 0.01f);  // 480 frames
  mixer.Submit({Voice(1, blip, 1.f, true), Voice(2, blip, 1.f, false)});
  std::vector<float> out = MixOnce(mixer, 2000);
  EXPECT_FLOAT_EQ(out[2 * 100], 0.5f);    // both sound at first
  EXPECT_FLOAT_EQ(out[2 * 1500], 0.25f);  // only the loop is left
  EXPECT_EQ(mixer.liveVoices(), 1u);
  out = MixOnce(mixer, 2000);
  EXPECT_FLOAT_EQ(Peak(out), 0.25f);
  EXPECT_FLOAT_EQ(out[2 * 1999], 0.25f);
}

TEST(MixerTest, VoicesAddUpScaledByTheirGainsAndTheSumIsClamped) {
  Mixer mixer(48000);
  AudioClip c = Constant(0.25f, 1.f);
  MixVoice left = Voice(1, c);
  left.gainRight = 0.f;
  MixVoice half = Voice(2, c);
  half.gainLeft = half.gainRight = 0.5f;
  mixer.Submit({left, half});
  std::vector<float> out = MixOnce(mixer, 64);
  EXPECT_FLOAT_EQ(out[0], 0.25f + 0.125f);
  EXPECT_FLOAT_EQ(out[1], 0.125f);

  std::vector<MixVoice> loud;
  for (uint64_t id = 1; id <= 6; ++id) loud.push_back(Voice(id, c));
  mixer.Submit(loud);
  out = MixOnce(mixer, 64);
  EXPECT_FLOAT_EQ(out[2 * 32], 1.f);
}

TEST(MixerTest, AVoiceKeepsItsPlacePastSnapshotsUntilItsIdChanges) {
  // A ramp: each sample's value says where in the clip the mixer is.
  std::vector<float> ramp(4800);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 4800.f;
  AudioClip clip = AudioClip::FromSamples("ramp", ramp, 1, 48000);
  Mixer mixer(48000);
  mixer.Submit({Voice(7, clip)});
  MixOnce(mixer, 1000);
  mixer.Submit({Voice(7, clip)});  // the same voice, next frame
  EXPECT_NEAR(MixOnce(mixer, 10)[0], 1000.f / 4800.f, 1e-5f);

  MixVoice again = Voice(8, clip);  // Play() again: a new voice from `start`
  again.start = 0.01;
  mixer.Submit({again});
  EXPECT_NEAR(MixOnce(mixer, 10)[0], 480.f / 4800.f, 1e-5f);

  MixVoice held = Voice(8, clip);
  held.paused = true;
  mixer.Submit({held});
  EXPECT_EQ(Peak(MixOnce(mixer, 100)), 0.f);
  mixer.Submit({Voice(8, clip)});
  EXPECT_NEAR(MixOnce(mixer, 10)[0], 490.f / 4800.f, 1e-5f);
}

TEST(MixerTest, AGainStepRampsAcrossOneBuffer) {
  Mixer mixer(48000);
  AudioClip c = Constant(0.5f, 1.f);
  MixVoice v = Voice(1, c);
  mixer.Submit({v});
  MixOnce(mixer, 256);
  v.gainLeft = v.gainRight = 0.f;
  mixer.Submit({v});
  std::vector<float> out = MixOnce(mixer, 256);
  EXPECT_GT(out[0], 0.45f);        // starts near the old gain
  EXPECT_LT(out[2 * 255], 0.01f);  // ends at the new one
  EXPECT_GT(out[2 * 128], out[2 * 200]);
}

TEST(MixerTest, BadParametersPlaySafely) {
  Mixer mixer(48000);
  AudioClip c = Constant(0.5f, 1.f);
  MixVoice nanPitch = Voice(1, c, NAN);
  MixVoice nanGain = Voice(2, c);
  nanGain.gainLeft = INFINITY;
  MixVoice empty = Voice(3, AudioClip{});
  mixer.Submit({nanPitch, nanGain, empty});
  std::vector<float> out = MixOnce(mixer, 64);
  EXPECT_FLOAT_EQ(out[10], 0.5f);     // NaN pitch plays at 1; infinite gain is silent
  EXPECT_FLOAT_EQ(out[11], 1.f);      // right: both voices
  EXPECT_EQ(mixer.liveVoices(), 2u);  // the empty voice was dropped
}

}  // namespace
}  // namespace rt
