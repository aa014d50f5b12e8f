// The menu's tune: eight bars of 4/4 at 140 beats a minute in C major (C Am F G, C Am Dm G7),
// a bell melody over a root-and-fifth bass on beats one and three, light chords on two and
// four, a soft held pad and a faint shaker on the off-beats. Notes that ring past the last bar
// wrap round into the first, so the loop has no seam.

#include <cstddef>

#include "sounds/sounds.h"
#include "sounds/synth.h"

namespace sounds {
namespace {

constexpr int kRate = 22050;
constexpr std::size_t kBeat = 9450;  // frames: 140 beats a minute at 22050 Hz, exactly
constexpr std::size_t kEighth = kBeat / 2;
constexpr int kBars = 8;
constexpr double kBeatSeconds = static_cast<double>(kBeat) / kRate;

struct MelodyNote {
  int start;   // eighths from the loop's start
  int length;  // eighths
  int note;    // MIDI
};

// Chord tones on the strong beats, passing notes between; bar 8 leads back to bar 1's E.
const MelodyNote kMelody[] = {
    {0, 2, 76},  {2, 2, 79},  {4, 2, 76},  {6, 2, 72},   // C
    {8, 2, 69},  {10, 2, 72}, {12, 4, 76},               // Am
    {16, 2, 77}, {18, 2, 76}, {20, 2, 72}, {22, 2, 69},  // F
    {24, 4, 74}, {28, 2, 71}, {30, 2, 67},               // G
    {32, 2, 76}, {34, 2, 79}, {36, 2, 81}, {38, 2, 79},  // C
    {40, 4, 76}, {44, 2, 72}, {46, 2, 76},               // Am
    {48, 2, 77}, {50, 2, 76}, {52, 2, 74}, {54, 2, 69},  // Dm
    {56, 4, 74}, {60, 2, 71}, {62, 2, 74},               // G7
};

struct Bar {
  int bass;      // the root, MIDI
  int chord[4];  // MIDI, 0 for none
};

const Bar kBarsOfLoop[kBars] = {
    {48, {60, 64, 67, 0}}, {45, {57, 60, 64, 0}}, {41, {57, 60, 65, 0}}, {43, {55, 59, 62, 0}},
    {48, {60, 64, 67, 0}}, {45, {57, 60, 64, 0}}, {38, {57, 62, 65, 0}}, {43, {55, 59, 62, 65}},
};

const Timbre kBell{{{1.0, 1.0, 0.5}, {2.0, 0.25, 0.2}, {3.0, 0.1, 0.1}, {4.0, 0.04, 0.06}}, 0.006, 0.05};
const Timbre kKeys{{{1.0, 1.0, 0.35}, {2.0, 0.18, 0.2}, {3.0, 0.06, 0.1}}, 0.008, 0.04};
const Timbre kPad{{{1.0, 1.0, 2.0}, {2.0, 0.1, 1.0}}, 0.12, 0.15};
const Timbre kBass{{{1.0, 1.0, 0.6}, {2.0, 0.45, 0.35}, {3.0, 0.15, 0.2}}, 0.01, 0.05};

}  // namespace

Sound MenuMusic() {
  Track track(kRate, kBeat * 4 * kBars, true);
  for (const MelodyNote& m : kMelody) {
    const double seconds = m.length * kBeatSeconds / 2.0 + 0.35;
    track.Add(static_cast<std::size_t>(m.start) * kEighth, Note(MidiFrequency(m.note), seconds, kBell, kRate),
              0.55);
  }
  for (int bar = 0; bar < kBars; ++bar) {
    const Bar& b = kBarsOfLoop[bar];
    const std::size_t start = static_cast<std::size_t>(bar) * 4 * kBeat;
    track.Add(start, Note(MidiFrequency(b.bass), 2.0 * kBeatSeconds, kBass, kRate), 0.5);
    track.Add(start + 2 * kBeat, Note(MidiFrequency(b.bass + 7), 2.0 * kBeatSeconds, kBass, kRate), 0.4);
    for (int tone : b.chord) {
      if (tone == 0) continue;
      track.Add(start, Note(MidiFrequency(tone), 4.0 * kBeatSeconds, kPad, kRate), 0.07);
      for (int beat : {1, 3})
        track.Add(start + beat * kBeat, Note(MidiFrequency(tone), 0.9 * kBeatSeconds + 0.2, kKeys, kRate),
                  0.15);
    }
    for (int beat = 0; beat < 4; ++beat) {
      const auto seed = static_cast<std::uint32_t>(bar * 4 + beat + 1);
      track.Add(start + beat * kBeat + kEighth, Hiss(0.03, 0.008, seed, kRate), 0.1);
    }
  }
  return {"menu_music", kRate, true, track.Finish(-12.0)};
}

}  // namespace sounds
