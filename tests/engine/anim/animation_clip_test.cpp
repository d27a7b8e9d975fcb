/*
 * Checks how keyed clips are built, sampled and mirrored, and what the ready-made motions
 * guarantee to whoever plays them. Each test makes its clips in memory, through ClipBuilder or a
 * clips function, and samples the tracks directly, so no scene or animator takes part. Tracks are
 * reached by index, which relies on the builder keeping the order in which they were added and on
 * mirroring keeping that order too.
 */
#include "engine/anim/animation_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/anim/procedural_clips.h"
#include "engine/core/log.h"

namespace rt {
namespace {

using B = HumanBodyBones;

TEST(AnimationClipTest, TracksInterpolateBetweenKeysAndHoldBeyondThem) {
  const AnimationClip clip = ClipBuilder("turn")
                                 .Rotate("Head", {{1.f, {0, 90, 0}}, {0.f, {0, 0, 0}}})  // unsorted
                                 .Move("Head", {{0.f, {0, 0, 0}}, {2.f, {4, 0, 0}}})
                                 .Float("Curve", {{0.f, 1.f}, {1.f, 3.f}})
                                 .Build();
  ASSERT_EQ(clip.tracks.size(), 3u);
  // The latest key of the three tracks sets the length: the Move key at 2 s, although the other
  // two tracks end at 1 s.
  EXPECT_FLOAT_EQ(clip.length, 2.f);
  const AnimationTrack& turn = clip.tracks[0];
  // At 0.5 s the yaw is halfway to 90, x is a quarter of the way to 4, and the curve is halfway
  // from 1 to 3. The times -1 and 5 lie outside the keys and must give the first and last values.
  struct Case {
    float time, yaw, x, curve;
  } cases[] = {
      {-1.f, 0, 0, 1}, {0.f, 0, 0, 1}, {0.5f, 45, 1, 2}, {1.f, 90, 2, 3}, {5.f, 90, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    const float yaw = turn.SampleRotation(c.time).EulerAngles().y;
    EXPECT_NEAR(yaw, c.yaw, 1e-3f);
    EXPECT_NEAR(clip.tracks[1].SampleVector(c.time).x, c.x, 1e-5f);
    EXPECT_NEAR(clip.tracks[2].SampleFloat(c.time), c.curve, 1e-5f);
  }
}

TEST(AnimationClipTest, BadKeysAreLeftOutWithOneLine) {
  Log::SetEcho(false, false);
  Log::StartCapture();
  const AnimationClip clip =
      ClipBuilder("bad")
          .Move("Box", {{0, {0, 0, 0}}, {NAN, {1, 0, 0}}, {1, {INFINITY, 0, 0}}})
          .Build();
  ASSERT_EQ(clip.tracks.size(), 1u);
  // One key has a NaN time and another an infinite value, so just the key at 0 stays. The two
  // rejected keys share a single log line.
  EXPECT_EQ(clip.tracks[0].times.size(), 1u);
  EXPECT_EQ(Log::Captured().size(), 1u);
  Log::StopCapture();
}

TEST(AnimationClipTest, BuiltInMotionsAreFiniteAndTheLoopsCloseOnThemselves) {
  struct Case {
    const char* name;
    std::function<AnimationClip()> make;
    bool loops;
  } cases[] = {
      {"idle", [] { return clips::Idle(); }, true},
      {"walk", [] { return clips::Walk(); }, true},
      {"run", [] { return clips::Run(); }, true},
      {"ride", [] { return clips::Ride(); }, false},
      {"phone open", [] { return clips::PhoneOpen(); }, false},
      {"phone close", [] { return clips::PhoneClose(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AnimationClip clip = c.make();
    EXPECT_EQ(clip.name, c.name);
    EXPECT_FALSE(clip.tracks.empty());
    for (const AnimationTrack& t : clip.tracks) {
      EXPECT_NE(t.bone, B::LastBone);  // bone roles, so any avatar can wear them
      for (float time = 0; time <= clip.length; time += 0.05f) {
        const Quaternion q = t.SampleRotation(time);
        ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.w));
      }
      if (c.loops) {
        // Sampling holds the last key instead of wrapping, so this compares the real end pose with
        // the start pose.
        EXPECT_LT(Quaternion::Angle(t.SampleRotation(0), t.SampleRotation(clip.length)), 1e-3f);
      }
    }
  }
  // Phone open ends where phone close starts.
  const AnimationClip open = clips::PhoneOpen(), close = clips::PhoneClose();
  // Tracks are paired by index, so both clips must list the same bones in the same order.
  for (size_t i = 0; i < open.tracks.size(); ++i) {
    EXPECT_LT(Quaternion::Angle(open.tracks[i].SampleRotation(open.length),
                                close.tracks[i].SampleRotation(0)),
              1e-3f);
  }
}

TEST(AnimationClipTest, MirroringSwapsSidesAndTurnsTheOtherWay) {
  const AnimationClip clip = ClipBuilder("wave")
                                 .Rotate(B::LeftUpperArm, {{0, {-30, 20, -10}}})
                                 .Move(B::Hips, {{0, {0.1f, 1, 0}}})
                                 .Build();
  const AnimationClip mirrored = clips::Mirror(clip, "wave mirrored");
  EXPECT_EQ(mirrored.name, "wave mirrored");
  EXPECT_EQ(mirrored.tracks[0].bone, B::RightUpperArm);
  // Mirroring left to right keeps the pitch and negates yaw and roll, so (-30, 20, -10) becomes
  // (-30, -20, 10). Positions have x negated, and a centre bone such as the hips keeps its role.
  const Quaternion expected = Quaternion::Euler(-30, -20, 10);
  EXPECT_LT(Quaternion::Angle(mirrored.tracks[0].SampleRotation(0), expected), 1e-3f);
  EXPECT_EQ(mirrored.tracks[1].bone, B::Hips);
  EXPECT_FLOAT_EQ(mirrored.tracks[1].SampleVector(0).x, -0.1f);
}

}  // namespace
}  // namespace rt
