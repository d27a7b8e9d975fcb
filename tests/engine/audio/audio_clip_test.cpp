/*
 * Checks the generated sounds, saving and loading of WAV files, and the checks made on raw
 * samples. Clips are inspected through the sample data they share, without playing anything. The
 * tests with bad input capture the log first, because a refused clip shows itself as an empty one
 * plus a logged line, and the exact number of lines is part of what is checked.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/audio/clip_synth.h"
#include "engine/core/log.h"

namespace rt {
namespace {

// The process id in the name keeps test processes running at the same time from overwriting each
// other's files.
std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("rt_audio_" + std::to_string(::getpid()) + "_" + name);
}

TEST(AudioClipTest, GeneratedSoundsAreFiniteAudibleAndTheLoopsJoinCleanly) {
  struct Case {
    const char* name;
    std::function<AudioClip()> make;
    float seconds;
    bool loops;
  } cases[] = {
      {"engine", [] { return synth::EngineTone(); }, 1.f, true},
      {"skid", [] { return synth::SkidNoise(); }, 1.f, true},
      {"click", [] { return synth::Click(); }, 0.03f, false},
      {"chime", [] { return synth::Chime(); }, 1.2f, false},
      {"bell", [] { return synth::Bell(); }, 0.9f, false},
      {"coin", [] { return synth::Coin(); }, 0.35f, false},
      {"music", [] { return synth::MusicLoop(); }, 9.6f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioClip clip = c.make();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip.name(), c.name);
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_NEAR(clip.length(), c.seconds, 1e-3f);
    const std::vector<float>& s = clip.shared()->data;
    // The biggest step between neighbouring samples is the yardstick for the loop join further
    // down.
    float peak = 0, biggestStep = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      ASSERT_TRUE(std::isfinite(s[i]));
      peak = std::max(peak, std::abs(s[i]));
      if (i > 0) biggestStep = std::max(biggestStep, std::abs(s[i] - s[i - 1]));
    }
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 0.6f + 1e-6f);
    if (c.loops) {
      // Wrapping from the last sample to the first must be no bigger a jump than the sound
      // makes anyway, or every loop clicks.
      EXPECT_LE(std::abs(s.front() - s.back()), biggestStep * 1.01f);
    } else {
      // A one-shot has to start and end close to silence, since a sudden jump from or to zero is
      // heard as a click.
      EXPECT_LT(std::abs(s.front()), 0.01f);
      EXPECT_LT(std::abs(s.back()), 0.01f);
    }
  }
  // The noise must be repeatable: two separate calls give identical samples.
  EXPECT_EQ(synth::SkidNoise().shared()->data, synth::SkidNoise().shared()->data);
}

TEST(AudioClipTest, WavFilesRoundTripAndBadOnesLoadAsEmptyClipsWithAnErrorLine) {
  Log::SetEcho(false, false);
  Log::StartCapture();
  // Samples are interleaved, left then right. The channels carry different signals, a sine and a
  // constant, so swapped or merged channels would show in the comparison.
  std::vector<float> stereo;
  for (int i = 0; i < 2000; ++i) {
    stereo.push_back(std::sin(i * 0.05f) * 0.8f);
    stereo.push_back(-0.25f);
  }
  AudioClip clip = AudioClip::FromSamples("stereo", stereo, 2, 22050);
  const auto path = TempPath("stereo.wav");
  ASSERT_TRUE(clip.SaveWav(path));
  AudioClip back = AudioClip::LoadWav(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back.name(), TempPath("stereo").filename().string());
  EXPECT_EQ(back.channels(), 2);
  EXPECT_EQ(back.frequency(), 22050);
  // Counts samples per channel: the 4000 interleaved values make 2000.
  EXPECT_EQ(back.samples(), 2000);
  for (size_t i = 0; i < stereo.size(); ++i) {
    // The tolerance is slightly more than one step of a 16-bit sample, 1/32768.
    ASSERT_NEAR(back.shared()->data[i], stereo[i], 1.f / 32000.f) << i;
  }
  // A good round trip logs nothing, so the entries indexed below belong to the three failures, in
  // call order.
  EXPECT_TRUE(Log::Captured().empty());

  const auto junk = TempPath("junk.wav");
  // The stream is a temporary, so the file is written and closed by the end of this statement,
  // before the load reads it.
  std::ofstream(junk) << "RIFF this is not a wave file";
  EXPECT_FALSE(AudioClip::LoadWav(junk));
  EXPECT_FALSE(AudioClip::LoadWav(TempPath("missing.wav")));
  EXPECT_FALSE(AudioClip{}.SaveWav(TempPath("empty.wav")));
  ASSERT_EQ(Log::Captured().size(), 3u);
  EXPECT_NE(Log::Captured()[0].text.find("junk.wav"), std::string::npos);
  EXPECT_EQ(Log::Captured()[1].level, LogLevel::Error);
  std::filesystem::remove(path);
  std::filesystem::remove(junk);
  Log::StopCapture();
}

TEST(AudioClipTest, SamplesThatCannotMakeAClipAreRefused) {
  Log::SetEcho(false, false);
  Log::StartCapture();
  struct Case {
    const char* what;
    std::vector<float> samples;
    int channels, rate;
  } refused[] = {
      {"three channels", std::vector<float>(6, 0.f), 3, 44100},
      {"rate too low", std::vector<float>(6, 0.f), 1, 500},
      {"half a frame", std::vector<float>(5, 0.f), 2, 44100},
      {"nothing", {}, 1, 44100},
  };
  for (const Case& c : refused) {
    EXPECT_FALSE(AudioClip::FromSamples(c.what, c.samples, c.channels, c.rate)) << c.what;
  }
  EXPECT_EQ(Log::Captured().size(), 4u);
  // Bad values are repaired instead of refused: NaN and infinity become 0, and 2 is clamped to 1.
  // The negative infinity becomes 0 as well, not -1. The repairs add one log line together, the
  // fifth.
  AudioClip odd = AudioClip::FromSamples("odd", {NAN, 2.f, -INFINITY, 0.5f}, 1, 44100);
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd.shared()->data, (std::vector<float>{0.f, 1.f, 0.f, 0.5f}));
  EXPECT_EQ(Log::Captured().size(), 5u);
  Log::StopCapture();
}

}  // namespace
}  // namespace rt
