// The sound board's switches and effects, the settings panel's on/off switch and steering
// selector, and the background scaler.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/scene.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/audio_control.h"
#include "game/ui/scaler_bg.h"
#include "game/ui/toggle_switch.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_setting_control.h"
#include "game/vehicle/current_bike.h"
#include "tests/game/ui/shell_fixture.h"

namespace game::testing {
namespace {

// The scene owns the objects and the fixture only points at them. Each call of Board builds a new
// set and moves the pointers to it, so after a second call they no longer reach the first board's
// sources and switches.
class SoundBoardTest : public ShellTest {
 protected:
  // A sound board as content builds it: music and effect sources, two switches, clips.
  AudioControl& Board() {
    fx = &rt::CreateObject("Fx").Add<rt::AudioSource>();
    fxSwitch = &rt::CreateObject("FxSwitch").Add<ToggleSwitch>();
    musicSwitch = &rt::CreateObject("MusicSwitch").Add<ToggleSwitch>();
    AudioControl* board = nullptr;
    // The board reads the stored choices and starts the music as it starts up, so its sources,
    // switches and clips have to be in place by then. The batch holds that start back until the
    // lambda is done.
    rt::BuildBatch([&] {
      rt::SceneObject& o = rt::CreateObject("AudioControl");
      music = &o.Add<rt::AudioSource>();
      music->clip = rt::synth::Sine("music", 220, 1);
      music->loop = true;
      board = &o.Add<AudioControl>();
      board->musicSource = music;
      board->fxSource = fx;
      board->fxToggle = fxSwitch;
      board->musicToggle = musicSwitch;
      board->buy = rt::synth::Coin();
      // Both names begin with "hit ", so a test can recognise the effect whichever of the two
      // clips is played.
      for (const char* name : {"hit a", "hit b"})
        board->hitMaleSounds.push_back(rt::synth::Sine(name, 300, 0.1f));
    });
    return *board;
  }
  // A bike with its engine and two skid sources.
  CurrentBike& Bike() {
    rt::SceneObject& o = rt::CreateObject("Bike");
    CurrentBike& bike = o.Add<CurrentBike>();
    // The loop runs over the addresses of the bike's three references, giving each its own looping
    // source on a child object.
    for (rt::Ref<rt::AudioSource>* s : {&bike.bikeAudio, &bike.skid1Audio, &bike.skid2Audio}) {
      auto& source = rt::CreateObject("BikeSound", &o.transform()).Add<rt::AudioSource>();
      source.clip = rt::synth::Sine("engine", 60, 1);
      source.loop = true;
      *s = &source;
    }
    return bike;
  }

  rt::AudioSource* music = nullptr;
  rt::AudioSource* fx = nullptr;
  ToggleSwitch* fxSwitch = nullptr;
  ToggleSwitch* musicSwitch = nullptr;
};

TEST_F(SoundBoardTest, WithSoundOffNothingPlaysAndTheBikeStaysSilentUntilTurnedOn) {
  rt::Prefs::SetInt("SoundOn", 0);
  AudioControl& board = Board();
  EXPECT_FALSE(board.soundOn);
  EXPECT_FALSE(fxSwitch->CurrentValue);
  // Nothing is stored for the music, and it then counts as on: turning sound off leaves it
  // playing.
  EXPECT_TRUE(musicSwitch->CurrentValue);
  EXPECT_TRUE(music->isPlaying());
  board.PlayBuy();
  // True means that the name is a known effect, not that it was heard: the count stays at 0.
  EXPECT_TRUE(board.PlaySound("PlayHitMaleSound"));
  EXPECT_EQ(board.soundCount, 0);
  EXPECT_EQ(fx->oneShotCount(), 0);

  CurrentBike& bike = Bike();
  // The bike came after the board, so this call is what applies the current choice to its sources.
  // They are disabled rather than turned down.
  board.ChangeBike();
  for (auto* s : {bike.bikeAudio.get(), bike.skid1Audio.get(), bike.skid2Audio.get()}) {
    EXPECT_FALSE(s->enabled());
  }
  // Turning sound on stores the choice, enables all three sources of the bike and has the engine
  // playing, with no further ChangeBike needed.
  board.TurnSound(true);
  EXPECT_EQ(rt::Prefs::GetInt("SoundOn", -1), 1);
  for (auto* s : {bike.bikeAudio.get(), bike.skid1Audio.get(), bike.skid2Audio.get()}) {
    EXPECT_TRUE(s->enabled());
  }
  EXPECT_TRUE(bike.bikeAudio->isPlaying());
  board.PlayBuy();
  EXPECT_EQ(board.soundCount, 1);
  EXPECT_EQ(board.lastSound, "coin");
  EXPECT_EQ(fx->oneShotCount(), 1);
}

TEST_F(SoundBoardTest, SoundBeforeAnyBikeIsOnlyStoredAndEffectsPlayByName) {
  AudioControl& board = Board();
  // No bike exists yet, so there are no sources to switch; the call must cope with that and still
  // store the choice.
  board.TurnSound(false);
  EXPECT_EQ(rt::Prefs::GetInt("SoundOn", -1), 0);
  board.TurnSound(true);
  EXPECT_TRUE(board.PlaySound("PlayHitMaleSound"));
  EXPECT_EQ(board.lastSound.substr(0, 4), "hit ");
  // A name that is no effect is refused with a line, and a missing clip plays nothing.
  EXPECT_FALSE(board.PlaySound("PlayBananas"));
  EXPECT_TRUE(rt::Log::WasWritten("AudioControl: no sound named \"PlayBananas\""));
  // Board fills in only the coin and the two male hit clips, so the two effects below have nothing
  // to play and must leave the count alone.
  const int before = board.soundCount;
  board.PlayWheelie();
  board.PlayThankFemaleSound();
  EXPECT_EQ(board.soundCount, before);
}

TEST_F(SoundBoardTest, TheMusicSwitchStopsTheMusicAndTheChoiceSurvivesARestart) {
  AudioControl& board = Board();
  board.TurnMusic(false);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(rt::Prefs::GetInt("MusicOn", -1), 0);
  // The restart is played by destroying the board and running a frame, after which Instance is
  // null. The store lives in the fixture and keeps "MusicOn", which the second board reads as it
  // starts.
  rt::Destroy(&board.object());
  Frame();
  EXPECT_EQ(AudioControl::Instance, nullptr);
  AudioControl& again = Board();
  EXPECT_FALSE(again.musicOn);
  EXPECT_FALSE(musicSwitch->CurrentValue);
  EXPECT_FALSE(music->isPlaying());
  again.TurnMusic(true);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundBoardTest, TheSwitchFiresOnlyOnAChangeButAlwaysAnimates) {
  rt::SceneObject& o = rt::CreateObject("Switch");
  auto& track = o.Add<rt::Slider>();
  ToggleSwitch& sw = o.Add<ToggleSwitch>();
  // The switch takes over the slider on its own object and stops it from being dragged, so the
  // value changes only through the switch.
  EXPECT_FALSE(track.interactable);
  int on = 0;
  int off = 0;
  sw.onToggleOn.AddListener([&] { ++on; });
  sw.onToggleOff.AddListener([&] { ++off; });

  // SetState places the knob at once and raises no event, which suits restoring a stored choice.
  sw.SetState(true);
  EXPECT_EQ(track.value, 1.f);
  EXPECT_EQ(on + off, 0);

  // Already on: no event, yet the knob animation runs (and ends where it was).
  sw.ToggleByGroupManager(true);
  EXPECT_EQ(on + off, 0);
  sw.Toggle();
  EXPECT_EQ(off, 1);
  EXPECT_FALSE(sw.CurrentValue);
  // The previous value is the one from before this toggle, here on.
  EXPECT_TRUE(sw._previousValue);
  // The knob is still on its way after 0.25 s and has to rest at exactly 0 by 0.55 s, on the
  // switch and on its track alike.
  Run(0.25);
  EXPECT_GT(sw.sliderValue, 0.f);
  EXPECT_LT(sw.sliderValue, 1.f);
  Run(0.3);
  EXPECT_EQ(sw.sliderValue, 0.f);
  EXPECT_EQ(track.value, 0.f);

  // A switch without a track says so and still keeps its state.
  ToggleSwitch& bare = rt::CreateObject("Bare").Add<ToggleSwitch>();
  EXPECT_TRUE(rt::Log::WasWritten("No slider found!"));
  bare.ToggleByGroupManager(true);
  EXPECT_EQ(on, 0);
  // The animation runs on the switch's own value, so it reaches 1 even with no track to move.
  Run(0.6);
  EXPECT_EQ(bare.sliderValue, 1.f);
}

TEST_F(SoundBoardTest, BothSteeringArrowsToggleAndTheChoiceReachesTheHudAndTheStore) {
  rt::SceneObject& buttons = rt::CreateObject("ButtonBikeUi");
  rt::SceneObject& tilt = rt::CreateObject("ShakeBikeUi");
  UIManager* ui = nullptr;
  rt::BuildBatch([&] {
    ui = &rt::CreateObject("UIManager").Add<UIManager>();
    ui->buttonBikeUi = &buttons;
    ui->shakeBikeUi = &tilt;
  });
  rt::SceneObject& panel = rt::CreateObject("SteeringSelector");
  rt::SceneObject& strip = rt::CreateObject("Strip", &panel.transform());
  auto& rect = strip.Add<rt::UiRect>();
  UISettingControl& selector = panel.Add<UISettingControl>();
  selector.rectItemScroll = &rect;
  Frame();
  // With nothing stored the selector starts at 1, the buttons, with the strip at -264.
  EXPECT_EQ(selector.indexControl, 1);
  EXPECT_EQ(rect.anchoredPosition.x, -264.f);

  // There are only two choices, so either arrow flips between 0 and 1 and neither has an end to
  // stop at.
  selector.ButtonRight();
  EXPECT_EQ(selector.indexControl, 0);
  EXPECT_EQ(rt::Prefs::GetInt("SteeringType", -1), 0);
  EXPECT_TRUE(tilt.IsSelfActive());
  EXPECT_FALSE(buttons.IsSelfActive());
  // The index, the store and the HUD change at once, while the strip slides and has to rest at
  // exactly -88 by 0.35 s.
  Run(0.35);
  EXPECT_EQ(rect.anchoredPosition.x, -88.f);
  selector.ButtonRight();
  EXPECT_EQ(selector.indexControl, 1);
  selector.ButtonLeft();
  EXPECT_EQ(selector.indexControl, 0);
  selector.ButtonLeft();
  EXPECT_EQ(selector.indexControl, 1);
  EXPECT_TRUE(buttons.IsSelfActive());
  EXPECT_EQ(rt::Prefs::GetInt("SteeringType", -1), 1);
}

// A 16:9 picture 1024 wide is 576 high, so covering 768 takes 768 / 576 = 1.3333. Screens of that
// shape or wider keep 1, and so does an empty size, which would otherwise mean dividing by zero.
TEST(ScalerBG, OnlyScreensTallerThanSixteenByNineAreCovered) {
  EXPECT_NEAR(ScalerBG::ScaleFor(1024, 768), 1.3333f, 1e-4f);
  EXPECT_EQ(ScalerBG::ScaleFor(1280, 720), 1.f);
  EXPECT_EQ(ScalerBG::ScaleFor(2560, 1080), 1.f);
  EXPECT_EQ(ScalerBG::ScaleFor(0, 0), 1.f);
}

}  // namespace
}  // namespace game::testing
