/*
 * Builds sounds in two stages. Note, Sweep and Hiss each return a voice as a buffer of doubles,
 * shaped by an exponential decay and by Edges, which ramps its start and end; Track::Add sums
 * voices into one mix, and Track::Finish scales that mix by its peak and rounds it to 16 bits.
 * Levels before Finish are therefore only relative. A voice must be made at its track's rate,
 * because Add mixes frame for frame without resampling.
 */
#include "sounds/synth.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;

std::size_t FramesOf(double seconds, int rate) {
  return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * rate));
}

// A raised-cosine rise over `frames` (0 at the first, 1 at the last): no corner, so no click.
double Rise(std::size_t i, std::size_t frames) {
  // Zero `frames` means no ramp, and returning here also avoids dividing by zero.
  if (frames == 0 || i >= frames) return 1.0;
  return 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(frames));
}

// The attack at the start times the release at the end of a voice of `count` frames.
double Edges(std::size_t i, std::size_t count, std::size_t attack, std::size_t release) {
  // Needs i < count, or the unsigned subtraction wraps. In a voice shorter than attack plus
  // release the two ramps overlap and multiply, so it stays below full level.
  const std::size_t fromEnd = count - 1 - i;
  return Rise(i, attack) * Rise(fromEnd, release);
}

}  // namespace

std::vector<double> Note(double frequency, double seconds, const Timbre& timbre, int rate) {
  const std::size_t count = FramesOf(seconds, rate);
  const std::size_t attack = FramesOf(timbre.attack, rate);
  const std::size_t release = FramesOf(timbre.release, rate);
  std::vector<double> out(count, 0.0);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    double sum = 0.0;
    for (const Partial& p : timbre.partials) {
      // Partials above the Nyquist limit would fold back as harsh tones: they are left out.
      if (frequency * p.ratio >= 0.45 * rate) continue;
      sum += p.amplitude * std::exp(-t / p.decay) * std::sin(kTwoPi * frequency * p.ratio * t);
    }
    out[i] = sum * Edges(i, count, attack, release);
  }
  return out;
}

std::vector<double> Sweep(double from, double to, double seconds, double decay, int rate) {
  const std::size_t count = FramesOf(seconds, rate);
  const std::size_t attack = FramesOf(0.002, rate);
  const std::size_t release = FramesOf(0.006, rate);
  std::vector<double> out(count, 0.0);
  double phase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double along = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
    // Equal steps in time are equal ratios in pitch: 520 to 1100 Hz passes about 756 Hz halfway,
    // not 810. Both ends must be above zero.
    const double frequency = from * std::pow(to / from, along);
    const double t = static_cast<double>(i) / rate;
    out[i] = std::sin(phase) * std::exp(-t / decay) * Edges(i, count, attack, release);
    // Summing the phase step by step keeps the wave continuous while the frequency changes; sin(2
    // pi f t) with a moving f would land on the wrong pitch.
    phase += kTwoPi * frequency / rate;
  }
  return out;
}

double Noise::Next() {
  // The unsigned arithmetic wraps modulo 2^32 by design. The shifted value runs from 0 to
  // 16777215, so the division gives 0 to 2 and the result -1 to 1.
  state_ = state_ * 1664525u + 1013904223u;
  // The top 24 bits, the well-mixed ones of this generator.
  return static_cast<double>(state_ >> 8) / 8388607.5 - 1.0;
}

std::vector<double> Hiss(double seconds, double decay, std::uint32_t seed, int rate) {
  const std::size_t count = FramesOf(seconds, rate);
  const std::size_t release = FramesOf(0.004, rate);
  Noise noise(seed);
  std::vector<double> out(count, 0.0);
  double previous = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double white = noise.Next();
    const double t = static_cast<double>(i) / rate;
    // The step between neighbours keeps the highs: a bright "tsh" rather than a rumble.
    out[i] =
        0.5 * (white - previous) * std::exp(-t / decay) * Edges(i, count, FramesOf(0.001, rate), release);
    previous = white;
  }
  return out;
}

double MidiFrequency(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

Track::Track(int rate, std::size_t frames, bool loops) : rate_(rate), loops_(loops), mix_(frames, 0.0) {}

void Track::Add(std::size_t at, const std::vector<double>& voice, double gain) {
  const std::size_t frames = mix_.size();
  // An empty mix has nowhere to write, and the modulo below would divide by zero.
  if (frames == 0) return;
  for (std::size_t i = 0; i < voice.size(); ++i) {
    std::size_t to = at + i;
    if (to >= frames) {
      if (!loops_) break;
      // A modulo, not one subtraction, so a voice longer than the loop can go round more than
      // once. In MenuMusic the last chord starts at frame 292950 and lasts 12915, so its final
      // 3465 frames land at the start of the 302400-frame loop.
      to %= frames;
    }
    mix_[to] += gain * voice[i];
  }
}

std::size_t Track::FrameAt(double seconds) const {
  return FramesOf(seconds, rate_);
}

std::vector<std::int16_t> Track::Finish(double peakDb) const {
  double peak = 0.0;
  for (double s : mix_) peak = std::max(peak, std::abs(s));
  // Decibels to amplitude: -6 dB is a factor of about 0.501, a peak near 16422.
  const double target = std::pow(10.0, peakDb / 20.0) * 32767.0;
  // A silent mix has no peak to divide by and stays silent.
  const double scale = peak > 0.0 ? target / peak : 0.0;
  std::vector<std::int16_t> out(mix_.size());
  // There is no clamp: samples fit 16 bits only while peakDb is at or below 0.
  std::transform(mix_.begin(), mix_.end(), out.begin(),
                 [scale](double s) { return static_cast<std::int16_t>(std::lround(s * scale)); });
  return out;
}

}  // namespace sounds
