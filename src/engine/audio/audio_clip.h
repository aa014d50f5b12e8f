#pragma once
// AudioClip: a sound as 16-bit PCM in memory, loaded from a WAV file or made in code (the game's
// sounds are synthesised, never shipped recordings). Plain data: no audio device is needed to
// make, keep or inspect one; the Audio system converts it for the device on first play.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  /// Interleaved samples (`channels` per frame) at `sampleRate` frames per second.
  AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate, int channels);

  /// A clip from float samples in -1..1 (clamped).
  static std::shared_ptr<AudioClip> FromFloats(std::string name, const std::vector<float>& samples,
                                               int sampleRate, int channels = 1);
  /// A sine tone with a short fade in and out (no clicks), mono.
  static std::shared_ptr<AudioClip> Tone(std::string name, float frequency, float seconds,
                                         float volume = 0.5f, int sampleRate = 44100);
  /// Reads a WAV file (any format SDL reads, converted to 16-bit); nullptr and one log line on failure.
  static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& path);

  /// The clip as a 16-bit PCM WAV file image.
  std::vector<std::uint8_t> ToWav() const;

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  double length() const { return static_cast<double>(frameCount()) / sampleRate_; }  ///< seconds
  const std::vector<std::int16_t>& samples() const { return samples_; }
  /// Identifies the clip to the Audio system's device cache (never reused within a process).
  std::uint64_t id() const { return id_; }

 private:
  std::string name_;
  std::vector<std::int16_t> samples_;
  int sampleRate_;
  int channels_;
  std::uint64_t id_;
};

/// Clips by name: those added in code, else sounds/<name>.wav under the assets folder.
class AudioClips {
 public:
  static AudioClips& Shared();  ///< the library AudioSource components use
  /// The clip of that name, or nullptr (logged once per name) when there is none.
  std::shared_ptr<AudioClip> Get(const std::string& name);
  void Add(std::shared_ptr<AudioClip> clip);  ///< findable under clip->name()

 private:
  std::vector<std::shared_ptr<AudioClip>> clips_;
  std::vector<std::string> missing_;
};

}  // namespace engine
