// The short sounds. Levels are set by each sound's peak: the frequent ones quieter, so a burst
// of them stays pleasant; none closer to full scale than -6 dB, so several overlap unclipped.

#include <cmath>

#include "sounds/sounds.h"
#include "sounds/synth.h"

namespace sounds {
namespace {

constexpr int kEffectRate = 44100;  // the device's own rate: no resampling of the bright highs
constexpr int kHumRate = 22050;     // the hum has nothing high to lose

}  // namespace

Sound Click() {
  // A muted wooden tap: a short body with a quick brighter edge, gone in 40 ms.
  Track track(kEffectRate, static_cast<std::size_t>(0.045 * kEffectRate), false);
  const Timbre tap{{{1.0, 1.0, 0.009}, {2.7, 0.35, 0.004}, {0.5, 0.45, 0.012}}, 0.0008, 0.008};
  track.Add(0, Note(1400.0, 0.045, tap, kEffectRate));
  return {"click", kEffectRate, false, track.Finish(-10.0)};
}

Sound Cash() {
  // "Cha": a quick bright hiss; "ching": two coin notes a fourth apart, the second ringing on.
  Track track(kEffectRate, static_cast<std::size_t>(0.7 * kEffectRate), false);
  track.Add(0, Hiss(0.05, 0.012, 7u, kEffectRate), 0.5);
  const Timbre coin{{{1.0, 1.0, 0.25}, {2.0, 0.3, 0.12}, {3.0, 0.18, 0.07}, {4.16, 0.08, 0.04}}, 0.002, 0.03};
  track.Add(track.FrameAt(0.01), Note(MidiFrequency(83), 0.12, coin, kEffectRate), 0.8);  // B5
  track.Add(track.FrameAt(0.085), Note(MidiFrequency(88), 0.6, coin, kEffectRate), 1.0);  // E6
  return {"cash", kEffectRate, false, track.Finish(-6.0)};
}

Sound Pickup() {
  // A soft upward blip of 50 ms: heard for every thing swallowed, so short and low.
  Track track(kEffectRate, static_cast<std::size_t>(0.05 * kEffectRate), false);
  track.Add(0, Sweep(520.0, 1100.0, 0.05, 0.014, kEffectRate));
  return {"pickup", kEffectRate, false, track.Finish(-16.0)};
}

Sound LevelUp() {
  // C5 E5 G5 C6 rising, a step every 80 ms, the top note ringing with its octave above.
  Track track(kEffectRate, static_cast<std::size_t>(0.95 * kEffectRate), false);
  const Timbre chip{{{1.0, 1.0, 0.3}, {2.0, 0.22, 0.15}, {3.0, 0.16, 0.1}, {4.0, 0.06, 0.08}}, 0.003, 0.03};
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    track.Add(track.FrameAt(0.08 * i), Note(MidiFrequency(notes[i]), last ? 0.7 : 0.2, chip, kEffectRate),
              last ? 1.0 : 0.75);
  }
  track.Add(track.FrameAt(0.24), Note(MidiFrequency(96), 0.5, chip, kEffectRate), 0.18);
  return {"level_up", kEffectRate, false, track.Finish(-6.0)};
}

Sound Vacuum() {
  // Two seconds of motor: a 100 Hz drone with its harmonics, a faint whine and a breath of air.
  // Every tone makes whole cycles in the two seconds, and the air is smoothed round the loop,
  // so the end runs on into the start.
  constexpr double kSeconds = 2.0;
  const auto frames = static_cast<std::size_t>(kSeconds * kHumRate);
  Track track(kHumRate, frames, true);
  std::vector<double>& mix = track.mix();
  constexpr double kTwoPi = 6.283185307179586;
  struct Tone {
    double frequency, amplitude;
  };
  const Tone tones[] = {{100.0, 1.0}, {200.0, 0.5}, {300.0, 0.28}, {400.0, 0.12}, {1200.0, 0.04}};
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kHumRate;
    const double wobble = 1.0 + 0.08 * std::sin(kTwoPi * 2.0 * t);  // the motor labouring a little
    for (const Tone& tone : tones) mix[i] += wobble * tone.amplitude * std::sin(kTwoPi * tone.frequency * t);
  }
  // Air: noise through a gentle low-pass, run twice round the loop so the filter has settled
  // when the kept second lap starts, and that lap's end leads into its own start.
  Noise noise(11u);
  std::vector<double> white(frames);
  for (double& w : white) w = noise.Next();
  double smooth = 0.0;
  for (int lap = 0; lap < 2; ++lap) {
    for (std::size_t i = 0; i < frames; ++i) {
      smooth += 0.08 * (white[i] - smooth);
      if (lap == 1) mix[i] += 0.9 * smooth;
    }
  }
  return {"vacuum", kHumRate, true, track.Finish(-12.0)};
}

std::vector<Sound> AllSounds() {
  return {Click(), Cash(), Pickup(), LevelUp(), Vacuum(), MenuMusic()};
}

}  // namespace sounds
