#pragma once
// The synthesis pieces every sound is made of: notes as sums of decaying partials, pitch
// sweeps, seeded noise, and a track that mixes them at their start times. A looping track
// wraps whatever rings past its end round to its start, so its last sample runs on into its
// first as any two neighbouring samples do. Plain double maths in a fixed order: the same
// inputs give the same samples.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sounds {

/// One partial of a note: a multiple of its frequency, its share of the level, its decay.
struct Partial {
  double ratio;      ///< frequency as a multiple of the note's
  double amplitude;  ///< level at the end of the attack
  double decay;      ///< seconds to fall to 1/e
};

/// How a note sounds: its partials, its attack and the fade that ends it at silence.
struct Timbre {
  std::vector<Partial> partials;
  double attack = 0.005;   ///< seconds of rise from silence
  double release = 0.010;  ///< seconds of fade to silence at the note's end
};

/// A note of `seconds` at `frequency` Hz; it starts and ends at exactly 0.
std::vector<double> Note(double frequency, double seconds, const Timbre& timbre, int rate);

/// A sine sweeping from `from` to `to` Hz (evenly in pitch) under an attack and an exponential
/// decay of `decay` seconds, faded to 0 at its end.
std::vector<double> Sweep(double from, double to, double seconds, double decay, int rate);

/// Noise in -1..1 from a fixed seed (a linear congruential generator: the same seed, the same noise).
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  double Next();

 private:
  std::uint32_t state_;
};

/// A burst of hissing noise (high frequencies only) that decays over `decay` seconds.
std::vector<double> Hiss(double seconds, double decay, std::uint32_t seed, int rate);

/// The frequency of a MIDI note number (69 = A at 440 Hz).
double MidiFrequency(int note);

/// Voices mixed into one buffer of `frames`.
class Track {
 public:
  Track(int rate, std::size_t frames, bool loops);
  /// Mixes `voice` at `gain` from frame `at`; past the end it wraps (looping) or is cut.
  void Add(std::size_t at, const std::vector<double>& voice, double gain = 1.0);
  /// Frame of a time in seconds.
  std::size_t FrameAt(double seconds) const;
  int rate() const { return rate_; }
  std::size_t frames() const { return mix_.size(); }
  std::vector<double>& mix() { return mix_; }
  /// The mix scaled so its peak is `peakDb` dB below full scale, as 16-bit samples.
  std::vector<std::int16_t> Finish(double peakDb) const;

 private:
  int rate_;
  bool loops_;
  std::vector<double> mix_;
};

}  // namespace sounds
