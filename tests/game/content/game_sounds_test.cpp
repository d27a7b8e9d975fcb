// The generated sounds: every effect is there, in range and different from the others, and
// the music is a long loop that starts and ends quietly enough to join without a click.

#include "content/audio/game_sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace content {
namespace {

float Peak(const rt::AudioClip& c) {
  float p = 0;
  for (float v : c.shared()->data) p = std::max(p, std::fabs(v));
  return p;
}

TEST(GameSounds, EachEffectIsItsOwnAudibleSound) {
  const rt::AudioClip clips[] = {
      GameSounds::Button(),     GameSounds::CashRegister(), GameSounds::Fail(),
      GameSounds::Wheelie(),    GameSounds::Ting(),         GameSounds::Zip(true),
      GameSounds::Zip(false),   GameSounds::Sigh(),         GameSounds::Yawn(),
      GameSounds::Scribble(),   GameSounds::AlarmClock(),   GameSounds::Whoosh(),
      GameSounds::Hit(false, 0), GameSounds::Hit(true, 1),  GameSounds::Thanks(false, 0),
      GameSounds::Thanks(true, 1), GameSounds::Call(true, 2)};
  std::set<std::string> names;
  for (const rt::AudioClip& c : clips) {
    SCOPED_TRACE(c.name());
    ASSERT_TRUE(c.valid());
    EXPECT_GT(c.length(), 0.02f);
    EXPECT_LT(c.length(), 2.f);
    EXPECT_GT(Peak(c), 0.2f);
    EXPECT_LE(Peak(c), 1.f);
    names.insert(c.name());
  }
  EXPECT_EQ(names.size(), std::size(clips));
}

TEST(GameSounds, TheMusicIsALongLoopThatJoinsCleanly) {
  const rt::AudioClip music = GameSounds::Music();
  ASSERT_TRUE(music.valid());
  EXPECT_GT(music.length(), 30.f);
  const std::vector<float>& s = music.shared()->data;
  for (float v : s) ASSERT_TRUE(std::isfinite(v));
  EXPECT_LE(Peak(music), 0.36f);
  EXPECT_NEAR(s.front(), 0.f, 0.01f);
  EXPECT_NEAR(s.back(), 0.f, 0.01f);
  // Not a tone: the loudness moves with the beat (the loudest and quietest tenth of a second
  // differ a lot).
  const int tenth = music.frequency() / 10;
  float loud = 0, quiet = 1e9f;
  for (size_t at = 0; at + static_cast<size_t>(tenth) < s.size(); at += static_cast<size_t>(tenth)) {
    float sum = 0;
    for (int k = 0; k < tenth; ++k) sum += s[at + static_cast<size_t>(k)] * s[at + static_cast<size_t>(k)];
    loud = std::max(loud, sum);
    quiet = std::min(quiet, sum);
  }
  EXPECT_GT(loud, 3 * quiet);
}

}  // namespace
}  // namespace content
