/*
 * Checks AudioSource from the caller's side: how loud it is, how its playback clock moves, and
 * when its clip and one-shots end. The tests change a source, let the fixture run a frame so the
 * mixer gets a snapshot, and read the peak of the captured buffer. Clips hold a constant value, so
 * that peak is the product of the gains, or the sum over voices. Playback time moves with engine
 * frames of 1/90 s, not with the number of samples captured.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/inspect/paths.h"
#include "tests/engine/audio/audio_fixture.h"

namespace rt {
namespace {

using testing::Constant;
using testing::Peak;

class AudioSourceTest : public testing::AudioFixture {};

TEST_F(AudioSourceTest, LoudnessFollowsVolumeMuteCategoriesAndTheEnabledFlag) {
  struct Case {
    const char* what;
    std::function<void(AudioSource&, AudioSystem&)> setup;
    float heard;
  } cases[] = {
      {"plain", [](AudioSource&, AudioSystem&) {}, 0.25f},
      {"half volume", [](AudioSource& s, AudioSystem&) { s.volume = 0.5f; }, 0.125f},
      {"volume above 1 is 1", [](AudioSource& s, AudioSystem&) { s.volume = 3.f; }, 0.25f},
      {"muted", [](AudioSource& s, AudioSystem&) { s.mute = true; }, 0.f},
      {"disabled", [](AudioSource& s, AudioSystem&) { s.SetEnabled(false); }, 0.f},
      {"object hidden", [](AudioSource& s, AudioSystem&) { s.object().SetActive(false); }, 0.f},
      {"sound muted",
       [](AudioSource&, AudioSystem& a) { a.SetCategoryMuted(AudioCategory::Sound, true); }, 0.f},
      {"music muted, sound source",
       [](AudioSource&, AudioSystem& a) { a.SetCategoryMuted(AudioCategory::Music, true); }, 0.25f},
      {"music muted, music source",
       [](AudioSource& s, AudioSystem& a) {
         s.category = AudioCategory::Music;
         a.SetCategoryMuted(AudioCategory::Music, true);
       },
       0.f},
      {"master volume", [](AudioSource&, AudioSystem& a) { a.SetMasterVolume(0.5f); }, 0.125f},
      {"all paused", [](AudioSource&, AudioSystem& a) { a.SetPaused(true); }, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSource& s = Source();
    s.clip = Constant(0.25f, 5.f);
    s.loop = true;
    s.Play();
    // Applied after Play(), so the cases show that a change reaches a source that is already
    // playing.
    c.setup(s, audio);
    EXPECT_NEAR(Peak(Heard()), c.heard, 1e-6f);
    // The audio system is shared by the whole table, so what a case muted, scaled or paused is put
    // back before the next one.
    audio.SetCategoryMuted(AudioCategory::Sound, false);
    audio.SetCategoryMuted(AudioCategory::Music, false);
    audio.SetMasterVolume(1.f);
    audio.SetPaused(false);
    Destroy(&s.object());
    // Destroy takes effect at the end of a frame; running one here keeps this source out of the
    // next case's sum.
    Frames(1);
  }
}

TEST_F(AudioSourceTest, PlaybackStateRunsOnFrameTimeAtThePitch) {
  AudioSource& s = Source();
  // Half a second is 45 frames at normal pitch.
  s.clip = Constant(0.5f, 0.5f);
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  Frames(1);  // the frame it started in does not count
  EXPECT_FLOAT_EQ(s.time(), 0.f);
  Frames(9);
  EXPECT_NEAR(s.time(), 0.1f, 1e-5f);
  s.pitch = 2.f;
  // Playback stands at 0.1 s, so 0.4 s of clip is left, and 18 frames x 1/90 s x 2 covers exactly
  // that.
  Frames(18);  // 0.2 s of real time at double speed ends the clip
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0.f);
  EXPECT_EQ(Peak(Heard()), 0.f);

  s.pitch = 1.f;
  s.loop = true;
  s.Play();
  // The first frame does not count, so 89 frames give 0.989 s; less one clip length of 0.5 s, the
  // position is 0.489 s.
  Frames(90);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.5f * 89 / 45 - 0.5f, 1e-3f);  // wrapped once

  s.Pause();
  const float held = s.time();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(Peak(Heard()), 0.f);
  Frames(10);
  EXPECT_EQ(s.time(), held);
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_GT(Peak(Heard()), 0.4f);

  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(Peak(Heard()), 0.f);
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileDisabled) {
  AudioSource& s = Source();
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  s.PlayOneShot(AudioClip{});
  EXPECT_EQ(s.oneShotCount(), 0);

  s.clip = Constant(0.5f, 1.f);
  s.SetEnabled(false);
  // Requests made while disabled are dropped, not kept for later: the source is still silent after
  // them.
  s.Play();
  s.PlayOneShot(s.clip);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.oneShotCount(), 0);

  s.SetEnabled(true);
  s.Play();
  s.PlayOneShot(s.clip);
  s.SetEnabled(false);  // disabling silences the clip and its one-shots for good
  s.SetEnabled(true);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.oneShotCount(), 0);
  EXPECT_EQ(Peak(Heard()), 0.f);

  // With this flag set, enabling starts the clip by itself, unlike the re-enable above, which left
  // the source stopped.
  s.playOnAwake = true;
  s.SetEnabled(false);
  s.SetEnabled(true);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndOutliveStop) {
  AudioSource& s = Source();
  AudioClip blip = Constant(0.25f, 0.2f);
  s.clip = Constant(0.1f, 5.f);
  s.Play();
  s.PlayOneShot(blip);
  s.PlayOneShot(blip);
  s.PlayOneShot(blip, 0.5f);
  EXPECT_EQ(s.oneShotCount(), 3);
  EXPECT_NEAR(Peak(Heard()), 0.1f + 0.25f + 0.25f + 0.125f, 1e-6f);
  s.Stop();
  // Stop() ends the clip's 0.1 and leaves the one-shots: 0.25 + 0.25 + 0.125 = 0.625.
  EXPECT_NEAR(Peak(Heard()), 0.625f, 1e-6f);
  // The blips last 0.2 s, or 18 frames; with the two frames already run by Heard() they are well
  // past their end.
  Frames(18);
  EXPECT_EQ(s.oneShotCount(), 0);
  EXPECT_EQ(Peak(Heard()), 0.f);

  // A source holds at most 32 one-shots at a time, so 8 of these 40 requests add nothing to the
  // count.
  for (int i = 0; i < 40; ++i) s.PlayOneShot(blip, 0.01f);
  EXPECT_EQ(s.oneShotCount(), 32);
}

TEST_F(AudioSourceTest, ThreeDimensionalSourcesFadeAndPanAroundTheListener) {
  CreateObject("Ears").Add<AudioListener>();
  AudioSource& s = Source();
  s.clip = Constant(0.5f, 5.f);
  s.loop = true;
  s.spatialBlend = 1.f;
  s.minDistance = 2.f;
  // Distance 4 with minDistance 2 halves the gain, so 0.5 becomes 0.25, and the pan puts it
  // entirely in the right channel.
  s.transform().SetPosition({4, 0, 0});  // to the right, at twice the full-loudness range
  s.Play();
  std::vector<float> out = Heard();
  EXPECT_NEAR(Peak(out, 1), 0.25f, 1e-5f);
  EXPECT_NEAR(Peak(out, 0), 0.f, 1e-5f);
  // At blend 0 position no longer matters, and both channels carry the clip's full 0.5.
  s.spatialBlend = 0.f;
  out = Heard();
  EXPECT_NEAR(Peak(out, 0), 0.5f, 1e-5f);
  EXPECT_NEAR(Peak(out, 1), 0.5f, 1e-5f);
}

TEST_F(AudioSourceTest, PlaybackStateIsReadableThroughTheInspector) {
  AudioSource& s = Source("Engine Sound");
  s.clip = Constant(0.5f, 1.f);
  s.pitch = 1.5f;
  s.Play();
  EXPECT_EQ(inspect::Read("@Engine Sound.AudioSource.isPlaying").value, true);
  EXPECT_EQ(inspect::Read("@Engine Sound.AudioSource.pitch").value, 1.5);
  EXPECT_EQ(inspect::Read("@Engine Sound.AudioSource.clip.name").value, "constant");
  EXPECT_EQ(inspect::Read("@Engine Sound.AudioSource.clip.length").value, 1.0);
  // The length is read-only through the inspector, so the write has to report failure.
  EXPECT_FALSE(inspect::Write("@Engine Sound.AudioSource.clip.length", 3).ok);
  EXPECT_TRUE(inspect::Call("@Engine Sound.AudioSource.Stop", inspect::Json::array()).ok);
  EXPECT_EQ(inspect::Read("@Engine Sound.AudioSource.isPlaying").value, false);
}

}  // namespace
}  // namespace rt
