#pragma once
// The game's effects and music, made in code: each effect has its own recognisable sound (a
// cash register, a zip, an alarm clock, voices saying thanks or crying out), and the music is
// a calm loop of chords, bass, arpeggio, melody and a light beat that bears listening for
// minutes.

#include "engine/audio/audio_clip.h"
#include "engine/core/scene_object.h"

namespace game {
class AudioControl;
}

namespace content {

class GameSounds {
 public:
  static rt::AudioClip Button();
  static rt::AudioClip CashRegister();
  static rt::AudioClip Fail();
  static rt::AudioClip Wheelie();
  static rt::AudioClip Ting();
  static rt::AudioClip Zip(bool opening);
  static rt::AudioClip Sigh();
  static rt::AudioClip Yawn();
  static rt::AudioClip Scribble();
  static rt::AudioClip AlarmClock();
  static rt::AudioClip Whoosh();
  /// A short cry (hit) or a two-syllable "thank you" in a male or female voice; `variant`
  /// shifts pitch and timing so the entries of a clip list differ.
  static rt::AudioClip Hit(bool female, int variant);
  static rt::AudioClip Thanks(bool female, int variant);
  /// A cook or a customer calling out ("hey!", "hello!", "here!"), `variant` 0..2.
  static rt::AudioClip Call(bool female, int variant);
  /// The background music loop (about 40 s).
  static rt::AudioClip Music();

  /// "AudioControl": the sound board (it also gives the cooks and customers their voices) with its
  /// music and effects sources and every clip. Built once per city scene; the clips are made once
  /// per run.
  static game::AudioControl& Build();
};

}  // namespace content
