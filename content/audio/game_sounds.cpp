/*
 * Synthesises the game's effects and music as sample buffers and wires them into the scene. Each
 * recipe that builds its own samples takes a silent buffer from Buffer, adds tones, noise bursts
 * and voices at given start times, then passes the buffer to Finish. Because layers are summed and
 * Finish rescales the total to a set peak, the amp values within a recipe matter relative to each
 * other, and the last number given to Finish sets the level. Anything that runs past the buffer is
 * cut off, so lengths and start times must be changed together. Build runs the recipes once, keeps
 * the clips for later calls, and creates the objects that play them.
 */
#include "content/audio/game_sounds.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/audio/sound_shapes.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/engine.h"
#include "game/orders/talk_clips.h"
#include "game/ui/audio_control.h"

namespace content {

using namespace sound;

namespace {

double Semitones(double base, int n) {
  return base * std::pow(2.0, n / 12.0);
}

}  // namespace

rt::AudioClip GameSounds::Button() {
  return rt::synth::Click();
}

// The drawer's clatter, then the bell's bright "ching".
rt::AudioClip GameSounds::CashRegister() {
  auto s = Buffer(0.9);
  // Three bursts start at 0, 0.03 and 0.06 s, each 0.03 s long, so they run back to back. The seed
  // changes with k because equal seeds would repeat exactly the same noise.
  for (int k = 0; k < 3; ++k) {
    AddNoise(s, {.start = 0.03 * k,
                 .length = 0.03,
                 .centre = 3200,
                 .centreEnd = 2600,
                 .q = 3,
                 .decay = 0.008,
                 .amp = 0.7f,
                 .seed = static_cast<uint32_t>(11 + k)});
  }
  AddNoise(s, {.start = 0.1,
               .length = 0.25,
               .centre = 500,
               .centreEnd = 300,
               .q = 1.5f,
               .attack = 0.02,
               .decay = 0.1,
               .amp = 0.4f,
               .seed = 5});
  // The harmonics list starts at the fundamental, so the zeros leave out the 2nd and 4th and keep
  // the 1st, 3rd and 5th. The tone ends at 0.87 s, inside the 0.9 s buffer.
  AddTone(s, {.start = 0.12,
              .length = 0.75,
              .from = 2637,
              .to = 2637,
              .harmonics = {1.f, 0.f, 0.3f, 0.f, 0.12f},
              .decay = 0.25,
              .amp = 0.5f});
  // This sits about a fifth above the first bell tone (3951 / 2637 is close to 1.5). It starts at
  // the same moment but is quieter and dies away sooner, which brightens the strike more than the
  // ring.
  AddTone(s,
          {.start = 0.12, .length = 0.75, .from = 3951, .to = 3951, .decay = 0.18, .amp = 0.25f});
  return Finish("cash register", std::move(s), 0.5f);
}

// A falling "wah-wah": the order is lost.
rt::AudioClip GameSounds::Fail() {
  auto s = Buffer(0.95);
  const std::vector<float> brass{1.f, 0.5f, 0.45f, 0.3f, 0.2f, 0.12f};
  // The first note slides down about one semitone, from 392 to 370 Hz. It ends at 0.3 s, and the
  // 0.02 s gap before the next note keeps the two apart.
  AddTone(s, {.start = 0,
              .length = 0.3,
              .from = 392,
              .to = 370,
              .harmonics = brass,
              .attack = 0.02,
              .amp = 0.4f});
  // The second note falls about three semitones over twice the time. Its vibrato swings the pitch
  // by 2% either way, six times a second.
  AddTone(s, {.start = 0.32,
              .length = 0.6,
              .from = 311,
              .to = 262,
              .harmonics = brass,
              .attack = 0.02,
              .decay = 0.5,
              .amp = 0.4f,
              .vibrato = 0.02,
              .vibratoRate = 6});
  return Finish("fail", std::move(s), 0.45f);
}

// The engine revs up as the front wheel lifts.
rt::AudioClip GameSounds::Wheelie() {
  auto s = Buffer(0.8);
  // The fast vibrato gives the engine its roughness: 8% either way, 28 times a second, so near the
  // top the pitch swings between about 193 and 227 Hz.
  AddTone(s, {.start = 0,
              .length = 0.45,
              .from = 85,
              .to = 210,
              .harmonics = {1.f, 0.7f, 0.5f, 0.4f, 0.3f, 0.2f, 0.15f},
              .attack = 0.02,
              .amp = 0.5f,
              .vibrato = 0.08,
              .vibratoRate = 28});
  // Picks up exactly where the rise ends, at 0.45 s and 210 Hz, with the same harmonics, so both
  // parts sound like one engine. Change the seam's time or pitch in both tones together.
  AddTone(s, {.start = 0.45,
              .length = 0.35,
              .from = 210,
              .to = 150,
              .harmonics = {1.f, 0.7f, 0.5f, 0.4f, 0.3f, 0.2f, 0.15f},
              .attack = 0.005,
              .decay = 0.2,
              .amp = 0.5f,
              .vibrato = 0.08,
              .vibratoRate = 28});
  return Finish("wheelie", std::move(s), 0.5f);
}

// The counter bell at the restaurant: one light "ting".
rt::AudioClip GameSounds::Ting() {
  auto s = Buffer(0.8);
  // Just the fundamental and a weak 6th harmonic, at 1760 and 10560 Hz, for a thin, clear ring.
  AddTone(s, {.start = 0,
              .length = 0.8,
              .from = 1760,
              .to = 1760,
              .harmonics = {1.f, 0.f, 0.f, 0.f, 0.f, 0.2f},
              .attack = 0.002,
              .decay = 0.3,
              .amp = 0.6f});
  // 4710 Hz is about 2.68 times the main tone, not a whole multiple, which gives the metallic
  // edge. With the shorter decay it has dropped to about 2% of its starting level after 0.3 s,
  // while the main tone is still at about 37%.
  AddTone(s, {.start = 0, .length = 0.8, .from = 4710, .to = 4710, .decay = 0.08, .amp = 0.2f});
  return Finish("ting", std::move(s), 0.45f);
}

// The bag's zip: teeth ticking faster as it opens, slower as it shuts with a soft bump.
rt::AudioClip GameSounds::Zip(bool opening) {
  const double length = 0.42;
  // The extra 0.12 s holds the closing bump, which runs from 0.42 to 0.52 s, and the tail of a
  // last tick that starts just before the end.
  auto s = Buffer(length + 0.12);
  double t = 0;
  int n = 0;
  while (t < length) {
    const double k = t / length;
    // Ticks per second go from 50 up towards 230 when opening and from 230 down towards 60 when
    // closing. The next tick comes 1 / rate later, so the spacing shrinks from 20 ms to about 4.3
    // ms on opening. The rate must stay above zero over the whole range of k, or t would stop
    // advancing and the loop would not end.
    const double rate = opening ? 50 + 180 * k : 230 - 170 * k;
    AddNoise(s, {.start = t,
                 .length = 0.006,
                 .centre = 3800,
                 .centreEnd = 3800,
                 .q = 2,
                 .attack = 0.0005,
                 .decay = 0.002,
                 .amp = 0.6f,
                 .seed = static_cast<uint32_t>(100 + n)});
    t += 1.0 / rate;
    ++n;
  }
  if (!opening) {
    AddTone(s, {.start = length, .length = 0.1, .from = 110, .to = 70, .decay = 0.03, .amp = 0.5f});
  }
  return Finish(opening ? "open bag" : "close bag", std::move(s), 0.4f);
}

// A long tired breath out.
rt::AudioClip GameSounds::Sigh() {
  auto s = Buffer(1.3);
  // Breath noise fills the whole clip while its centre sinks from 900 to 500 Hz. The voice added
  // below is much quieter and lies inside it, from 0.1 to 1.1 s.
  AddNoise(s, {.start = 0,
               .length = 1.3,
               .centre = 900,
               .centreEnd = 500,
               .q = 0.8f,
               .attack = 0.25,
               .decay = 0.5,
               .amp = 0.6f,
               .seed = 21});
  AddVoice(s, {.start = 0.1,
               .length = 1.0,
               .from = 150,
               .to = 95,
               .vowelFrom = 'a',
               .vowelTo = 'o',
               .attack = 0.2,
               .release = 0.5,
               .amp = 0.12f});
  return Finish("tired", std::move(s), 0.45f);
}

// Waking: a yawn that rises and falls.
rt::AudioClip GameSounds::Yawn() {
  auto s = Buffer(1.4);
  AddVoice(s, {.start = 0,
               .length = 0.7,
               .from = 140,
               .to = 250,
               .vowelFrom = 'o',
               .vowelTo = 'a',
               .attack = 0.15,
               .release = 0.05,
               .amp = 0.5f});
  // Starts 0.02 s before the first voice ends, at the same 250 Hz and the same vowel 'a', so the
  // fade-out of one overlaps the fade-in of the other and the yawn sounds unbroken.
  AddVoice(s, {.start = 0.68,
               .length = 0.7,
               .from = 250,
               .to = 110,
               .vowelFrom = 'a',
               .vowelTo = 'u',
               .attack = 0.03,
               .release = 0.3,
               .amp = 0.5f});
  AddNoise(s, {.start = 0,
               .length = 1.4,
               .centre = 1200,
               .centreEnd = 700,
               .q = 0.7f,
               .attack = 0.2,
               .decay = 0.8,
               .amp = 0.08f,
               .seed = 31});
  return Finish("get up", std::move(s), 0.45f);
}

// A pencil writing: short scratchy strokes.
rt::AudioClip GameSounds::Scribble() {
  auto s = Buffer(1.3);
  // Start times are uneven so the hand does not sound mechanical. The closest pair, 0.3 and 0.41,
  // is still further apart than the 0.1 s stroke, so strokes do not overlap, and the last one ends
  // at 1.22 s.
  const double strokes[] = {0.0, 0.14, 0.3, 0.41, 0.58, 0.7, 0.86, 1.0, 1.12};
  int n = 0;
  for (double t : strokes) {
    // The end pitch cycles through 3500, 3900 and 4300 Hz while the loudness alternates between
    // 0.5 and 0.6, so a pitch and loudness pair comes back after six strokes. The seed differs for
    // each stroke.
    AddNoise(s, {.start = t,
                 .length = 0.1,
                 .centre = 4500,
                 .centreEnd = 3500 + 400.f * (n % 3),
                 .q = 1.2f,
                 .attack = 0.015,
                 .decay = 0.06,
                 .amp = 0.5f + 0.1f * (n % 2),
                 .seed = static_cast<uint32_t>(40 + n)});
    ++n;
  }
  return Finish("writing note", std::move(s), 0.35f);
}

// The bedside alarm: two runs of four quick beeps.
rt::AudioClip GameSounds::AlarmClock() {
  auto s = Buffer(1.4);
  for (int run = 0; run < 2; ++run) {
    for (int b = 0; b < 4; ++b) {
      // Beeps start 0.11 s apart and last 0.06 s, and the second run starts at 0.7 s. The last
      // beep ends at 1.09 s; the silence after it matches the one between the runs, so the 1.4 s
      // clip also repeats evenly.
      AddTone(s, {.start = run * 0.7 + b * 0.11,
                  .length = 0.06,
                  .from = 2000,
                  .to = 2000,
                  .harmonics = {1.f, 0.f, 0.33f, 0.f, 0.2f},
                  .attack = 0.002,
                  .amp = 0.5f});
    }
  }
  return Finish("alarm clock", std::move(s), 0.4f);
}

// The ad break's swish.
rt::AudioClip GameSounds::Whoosh() {
  auto s = Buffer(0.55);
  AddNoise(s, {.start = 0,
               .length = 0.28,
               .centre = 300,
               .centreEnd = 2800,
               .q = 1.5f,
               .attack = 0.2,
               .amp = 0.6f,
               .seed = 51});
  // Begins 0.01 s before the rising half ends and at the same 2800 Hz, which covers that half's
  // closing fade. Together they sweep up and back down without a hole in the middle.
  AddNoise(s, {.start = 0.27,
               .length = 0.28,
               .centre = 2800,
               .centreEnd = 400,
               .q = 1.5f,
               .attack = 0.005,
               .decay = 0.12,
               .amp = 0.6f,
               .seed = 52});
  return Finish("cut", std::move(s), 0.45f);
}

// A short noise burst for the impact, then a voice dropping from 1.35 to 0.8 times the base pitch.
// Male variant 0 falls from about 169 to 100 Hz in 0.32 s; variant 1 starts from a base 7% higher,
// lasts 0.05 s longer and opens on 'a' instead of 'o'. The buffer grows with the length, so longer
// variants still fit.
rt::AudioClip GameSounds::Hit(bool female, int variant) {
  const double f0 = (female ? 250.0 : 125.0) * (1 + 0.07 * variant);
  const double length = 0.32 + 0.05 * variant;
  auto s = Buffer(length + 0.05);
  AddNoise(s, {.start = 0,
               .length = 0.05,
               .centre = 1500,
               .centreEnd = 900,
               .q = 1,
               .decay = 0.02,
               .amp = 0.3f,
               .seed = static_cast<uint32_t>(61 + variant)});
  // Raising the formants by 17% suggests a smaller vocal tract. Pitch alone would not make the
  // female voice convincing, so both are changed.
  AddVoice(s, {.start = 0.01,
               .length = length,
               .from = f0 * 1.35,
               .to = f0 * 0.8,
               .vowelFrom = variant % 2 ? 'a' : 'o',
               .vowelTo = 'u',
               .formantScale = female ? 1.17f : 1.f,
               .attack = 0.01,
               .release = 0.12,
               .amp = 0.6f});
  return Finish(std::string(female ? "hit female " : "hit male ") + std::to_string(variant),
                std::move(s), 0.5f);
}

// "Thank you": two syllables with a "k" between them, the second falling.
rt::AudioClip GameSounds::Thanks(bool female, int variant) {
  const double f0 = (female ? 220.0 : 115.0) * (1 + 0.06 * variant);
  const float formants = female ? 1.17f : 1.f;
  auto s = Buffer(0.75);
  AddNoise(s, {.start = 0,
               .length = 0.06,
               .centre = 5000,
               .centreEnd = 4500,
               .q = 1,
               .attack = 0.01,
               .decay = 0.03,
               .amp = 0.15f,
               .seed = 71});
  // The first syllable ends at 0.27 s, the burst for the "k" fills 0.28 to 0.32 s, and the second
  // syllable starts right there. Moving one of them means moving the others.
  AddVoice(s, {.start = 0.05,
               .length = 0.22,
               .from = f0 * 1.1,
               .to = f0 * 1.25,
               .vowelFrom = 'a',
               .vowelTo = 'e',
               .formantScale = formants,
               .attack = 0.02,
               .release = 0.04,
               .amp = 0.5f});
  AddNoise(s, {.start = 0.28,
               .length = 0.04,
               .centre = 2200,
               .centreEnd = 2200,
               .q = 2,
               .decay = 0.015,
               .amp = 0.35f,
               .seed = 72});
  // Variant 1 lasts 0.41 s and ends at 0.73 s, just inside the fixed 0.75 s buffer. Here the pitch
  // falls from 1.3 to 0.85 times the base, against the small rise in the first syllable.
  AddVoice(s, {.start = 0.32,
               .length = 0.38 + 0.03 * variant,
               .from = f0 * 1.3,
               .to = f0 * 0.85,
               .vowelFrom = 'i',
               .vowelTo = 'u',
               .formantScale = formants,
               .attack = 0.03,
               .release = 0.15,
               .amp = 0.5f});
  return Finish(std::string(female ? "thanks female " : "thanks male ") + std::to_string(variant),
                std::move(s), 0.5f);
}

// Two syllables: a short one that rises a little, then a longer one that starts higher and falls
// back to the base pitch. For male variant 0 that is 126 to 144 Hz, then 174 to 120 Hz. The
// variant picks a row of vowels modulo 3, while the pitch keeps rising 5% per variant.
rt::AudioClip GameSounds::Call(bool female, int variant) {
  const double f0 = (female ? 230.0 : 120.0) * (1 + 0.05 * variant);
  const float formants = female ? 1.17f : 1.f;
  const char vowels[3][2] = {{'e', 'i'}, {'e', 'o'}, {'i', 'a'}};
  auto s = Buffer(0.6);
  AddNoise(s, {.start = 0,
               .length = 0.05,
               .centre = 1200,
               .centreEnd = 900,
               .q = 0.8f,
               .decay = 0.03,
               .amp = 0.2f,
               .seed = static_cast<uint32_t>(81 + variant)});
  // Both vowel ends are the same entry, so this syllable holds one vowel; the next one glides from
  // the row's second vowel to 'o'.
  AddVoice(s, {.start = 0.03,
               .length = 0.16,
               .from = f0 * 1.05,
               .to = f0 * 1.2,
               .vowelFrom = vowels[variant % 3][0],
               .vowelTo = vowels[variant % 3][0],
               .formantScale = formants,
               .attack = 0.02,
               .release = 0.03,
               .amp = 0.5f});
  AddVoice(s, {.start = 0.2,
               .length = 0.34,
               .from = f0 * 1.45,
               .to = f0 * 1.0,
               .vowelFrom = vowels[variant % 3][1],
               .vowelTo = 'o',
               .formantScale = formants,
               .attack = 0.03,
               .release = 0.15,
               .amp = 0.5f});
  return Finish(std::string(female ? "call female " : "call male ") + std::to_string(variant),
                std::move(s), 0.45f);
}

// Sixteen bars at 96 beats a minute: a bright verse (I-V-vi-IV) and a softer second half
// (vi-IV-I-V) with a melody, over bass, pad, arpeggio and a light kick, snare and hat.
rt::AudioClip GameSounds::Music() {
  // A beat lasts 0.625 s and a bar 2.5 s, so the sixteen bars make 40 s. Every start time below is
  // derived from these, and a tempo change moves all the notes together, though lengths and decays
  // written in seconds stay as they are.
  constexpr double kBeat = 60.0 / 96.0;
  constexpr double kBar = 4 * kBeat;
  constexpr double kC3 = 130.81;
  // Chord roots in semitones above C3 and whether the chord is minor.
  struct Chord {
    int root;
    bool minor;
  };
  const Chord verse[] = {{0, false}, {7, false}, {9, true}, {5, false}};
  const Chord bridge[] = {{9, true}, {5, false}, {0, false}, {7, false}};
  std::vector<Chord> bars;
  // Each four-chord phrase is played twice: bars 0 to 7 are the verse and 8 to 15 the bridge. The
  // melody depends on this layout, both for where it starts and for which row goes with which
  // chord.
  for (int r = 0; r < 2; ++r) bars.insert(bars.end(), std::begin(verse), std::end(verse));
  for (int r = 0; r < 2; ++r) bars.insert(bars.end(), std::begin(bridge), std::end(bridge));
  auto s = Buffer(kBar * static_cast<double>(bars.size()));
  // Melody of the second half: scale steps above C4 per eighth note, -1 for a rest.
  const int melody[4][8] = {{9, -1, 7, 9, 12, -1, 9, 7},
                            {5, -1, 4, 5, 9, -1, 7, -1},
                            {4, -1, 2, 4, 7, -1, 4, 2},
                            {2, -1, 4, 7, 11, -1, 7, -1}};
  for (size_t b = 0; b < bars.size(); ++b) {
    const double t0 = kBar * static_cast<double>(b);
    const Chord c = bars[b];
    // Roots more than 6 semitones up are dropped an octave, so 7 becomes -5 and 9 becomes -3. This
    // keeps all roots within 5 semitones of C3 and avoids large leaps in the bass and pad between
    // chords.
    const double root = Semitones(kC3, c.root > 6 ? c.root - 12 : c.root);
    const int third = c.minor ? 3 : 4;
    // The triad sits an octave above the root: root, third and fifth at 12, 12 + third and 19
    // semitones. The pad and the arpeggio both use these three tones.
    const double tones[3] = {Semitones(root, 12), Semitones(root, 12 + third), Semitones(root, 19)};
    // Pad: the triad held softly, two slightly detuned voices each.
    for (double f : tones) {
      // Two copies 0.3% below and above the note drift in and out of phase, a slow shimmer. At
      // 261.6 Hz they are about 1.6 Hz apart.
      for (double detune : {0.997, 1.003}) {
        AddTone(s, {.start = t0,
                    .length = kBar,
                    .from = f * detune,
                    .to = f * detune,
                    .harmonics = {1.f, 0.25f},
                    .attack = 0.3,
                    .amp = 0.05f});
      }
    }
    // Bass: root on one and three, a fifth pushing into the next bar.
    const double bass = root / 2;
    // The bass notes leave small gaps: this one ends at 1.8 beats, the second runs from 2 to 3.4,
    // and the pickup from 3.5 to 3.95, so low notes do not pile up.
    AddTone(s, {.start = t0,
                .length = 1.8 * kBeat,
                .from = bass,
                .to = bass,
                .harmonics = {1.f, 0.4f, 0.15f},
                .attack = 0.01,
                .decay = 0.6,
                .amp = 0.35f});
    AddTone(s, {.start = t0 + 2 * kBeat,
                .length = 1.4 * kBeat,
                .from = bass,
                .to = bass,
                .harmonics = {1.f, 0.4f, 0.15f},
                .attack = 0.01,
                .decay = 0.6,
                .amp = 0.3f});
    // One and a half times the bass frequency is a fifth above it. The note falls on the last
    // eighth of the bar and leads into the next chord.
    AddTone(s, {.start = t0 + 3.5 * kBeat,
                .length = 0.45 * kBeat,
                .from = bass * 1.5,
                .to = bass * 1.5,
                .harmonics = {1.f, 0.4f},
                .attack = 0.01,
                .decay = 0.2,
                .amp = 0.25f});
    // Arpeggio in eighths: up the triad and back.
    const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int e = 0; e < 8; ++e) {
      // In every second bar the last four notes go up an octave, so the pattern changes from bar
      // to bar.
      const double f = tones[pattern[e]] * (e >= 4 && b % 2 ? 2 : 1);
      AddTone(s, {.start = t0 + e * kBeat / 2,
                  .length = kBeat / 2,
                  .from = f,
                  .to = f,
                  .harmonics = {1.f, 0.3f, 0.1f},
                  .attack = 0.004,
                  .decay = 0.12,
                  .amp = 0.09f});
    }
    // Melody over the second half only, so the loop breathes.
    if (b >= 8) {
      static const int kScale[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21};
      // Bar 8 is a multiple of 4, so b % 4 starts on row 0 there and each row lines up with its
      // bridge chord.
      for (int e = 0; e < 8; ++e) {
        const int step = melody[b % 4][e];
        if (step < 0) continue;
        // The melody numbers are used directly as semitones above twice kC3, about 261.6 Hz: 9
        // gives about 440 Hz and 12 about 523 Hz.
        const double f = Semitones(kC3 * 2, step > 12 ? kScale[12] : step);
        // A note followed by a rest is held through it. In the first row the opening 9 lasts two
        // eighths, 0.625 s, while the 7 after the rest lasts one. The test on e comes first so the
        // last note does not read past its row.
        const double len = (e + 1 < 8 && melody[b % 4][e + 1] < 0 ? 2 : 1) * kBeat / 2;
        AddTone(s, {.start = t0 + e * kBeat / 2,
                    .length = len,
                    .from = f,
                    .to = f,
                    .harmonics = {1.f, 0.15f, 0.08f},
                    .attack = 0.02,
                    .decay = 0.5,
                    .amp = 0.13f,
                    .vibrato = 0.004,
                    .vibratoRate = 5});
      }
    }
    // Drums: kick on one and three, snare on two and four, hat on every eighth.
    for (int beat = 0; beat < 4; ++beat) {
      const double tb = t0 + beat * kBeat;
      // Beats count from 0 here, so the even ones are the first and third of the bar.
      if (beat % 2 == 0) {
        // The quick drop from 110 to 45 Hz makes the thump; a steady low tone would sound like
        // another bass note.
        AddTone(s, {.start = tb,
                    .length = 0.22,
                    .from = 110,
                    .to = 45,
                    .attack = 0.002,
                    .decay = 0.09,
                    .amp = 0.45f});
      } else {
        // The snare is filtered noise plus a faint, very short tone for the drum's body. The seed
        // depends on the bar, so both snares in a bar share one noise pattern and the next bar has
        // another.
        AddNoise(s, {.start = tb,
                     .length = 0.16,
                     .centre = 1800,
                     .centreEnd = 1500,
                     .q = 0.8f,
                     .decay = 0.05,
                     .amp = 0.22f,
                     .seed = static_cast<uint32_t>(200 + b)});
        AddTone(s,
                {.start = tb, .length = 0.08, .from = 190, .to = 160, .decay = 0.03, .amp = 0.1f});
      }
      for (int half = 0; half < 2; ++half) {
        // The hat on the beat is louder than the one between beats, 0.08 against 0.05, which marks
        // the pulse.
        AddNoise(s, {.start = tb + half * kBeat / 2,
                     .length = 0.04,
                     .centre = 8000,
                     .centreEnd = 8000,
                     .q = 1.5f,
                     .attack = 0.001,
                     .decay = 0.012,
                     .amp = half ? 0.05f : 0.08f,
                     .seed = static_cast<uint32_t>(300 + beat)});
      }
    }
  }
  // Finish also fades the first and last few milliseconds to zero, so the jump from the end back
  // to the start does not click when the clip loops.
  return Finish("music", std::move(s), 0.35f);
}

// Creates the board's objects and fills them from the shared clips. The first call pays for all
// the synthesis, including the 40 s of music; later calls reuse the clips but create new objects.
game::AudioControl& GameSounds::Build() {
  struct Clips {
    rt::AudioClip button, buy, fail, wheelie, ting, openBag, closeBag, tired, getUp, writingNote,
        alarmClock, cut, music;
    std::vector<rt::AudioClip> hitMale, hitFemale, thankMale, thankFemale, calls;
  };
  // A function-local static is initialised once, on the first call, and stays alive until the
  // program exits. Being const, the set cannot be changed by one scene for the next.
  static const Clips clips = [] {
    Clips c;
    c.button = Button();
    c.buy = CashRegister();
    c.fail = Fail();
    c.wheelie = Wheelie();
    c.ting = Ting();
    c.openBag = Zip(true);
    c.closeBag = Zip(false);
    c.tired = Sigh();
    c.getUp = Yawn();
    c.writingNote = Scribble();
    c.alarmClock = AlarmClock();
    c.cut = Whoosh();
    c.music = Music();
    // Male and female lists are filled in step, so the same index holds the same variant in each.
    for (int v = 0; v < 2; ++v) {
      c.hitMale.push_back(Hit(false, v));
      c.hitFemale.push_back(Hit(true, v));
      c.thankMale.push_back(Thanks(false, v));
      c.thankFemale.push_back(Thanks(true, v));
    }
    // Voices alternate, male then female for each variant, giving six clips with male ones at even
    // indices.
    for (int v = 0; v < 3; ++v) {
      c.calls.push_back(Call(false, v));
      c.calls.push_back(Call(true, v));
    }
    return c;
  }();

  // Set inside the batch and dereferenced at the end, so the batch must have run its function by
  // the time it returns.
  game::AudioControl* control = nullptr;
  // Built as one batch: the sound board reads the switches and starts the music when it is
  // created, so its sources must be known by then.
  rt::BuildBatch([&] {
    rt::SceneObject& board = rt::CreateObject("AudioControl");
    auto& music = board.Add<rt::AudioSource>();
    music.clip = clips.music;
    music.loop = true;
    music.volume = 0.6f;
    music.category = rt::AudioCategory::Music;
    rt::SceneObject& fxObject = rt::CreateObject("AudioControl Fx", &board.transform());
    auto& fx = fxObject.Add<rt::AudioSource>();
    // Added after both audio sources exist, so the pointers to them can be filled in straight away
    // within the same batch.
    control = &board.Add<game::AudioControl>();
    control->musicSource = &music;
    control->fxSource = &fx;
    control->button = clips.button;
    control->buy = clips.buy;
    control->fail = clips.fail;
    control->wheelie = clips.wheelie;
    control->ting = clips.ting;
    control->openBag = clips.openBag;
    control->closeBag = clips.closeBag;
    control->tired = clips.tired;
    control->getUp = clips.getUp;
    control->writingNote = clips.writingNote;
    control->alarmClock = clips.alarmClock;
    control->cut = clips.cut;
    control->hitMaleSounds = clips.hitMale;
    control->hitFemaleSounds = clips.hitFemale;
    control->thankMaleSounds = clips.thankMale;
    control->thankFemaleSounds = clips.thankFemale;
  });
  // The cooks and customers talk with these.
  game::TalkClips::Get() = clips.calls;
  return *control;
}

}  // namespace content
