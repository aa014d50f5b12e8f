/*
 * Makes 16-bit PCM clips from floats, a generated sine or a WAV file, and turns a clip back into a
 * WAV image in memory. Whichever way a clip is made, it ends in the constructor, which trims the
 * samples to whole frames and gives the clip its id. AudioClips sits on top as a lookup by name:
 * it searches the clips it holds, then the sounds folder, and remembers names that failed until a
 * clip of that name is added.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/assets/asset_paths.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Atomic, so clips made on several threads still get distinct ids; counting starts at 1.
std::uint64_t NextClipId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// Little-endian writes into a buffer sized up front.
void Put32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put16(std::uint8_t* at, std::uint16_t v) {
  at[0] = static_cast<std::uint8_t>(v);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}
void PutTag(std::uint8_t* at, const char* tag) {
  std::memcpy(at, tag, 4);
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate, int channels)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(std::max(sampleRate, 1)),
      channels_(std::clamp(channels, 1, 8)),
      id_(NextClipId()) {
  // Drops a trailing partial frame: 7 samples in 2 channels become 6. It must use the clamped
  // channels_, which is at least 1, so the division cannot be by zero.
  samples_.resize(samples_.size() / static_cast<std::size_t>(channels_) *
                  static_cast<std::size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::FromFloats(std::string name, const std::vector<float>& samples,
                                                 int sampleRate, int channels) {
  std::vector<std::int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
    // Scaling by 32767 keeps both ends inside 16 bits: 1 gives 32767, -1 gives -32767, and 0.5
    // gives 16383.5, rounded to 16384.
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  return std::make_shared<AudioClip>(std::move(name), std::move(pcm), sampleRate, channels);
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float frequency, float seconds, float volume,
                                           int sampleRate) {
  const auto frames = static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate));
  // The fade lasts 10 ms, 441 frames at 44100, but at most half the tone, so in a 100-frame tone
  // it is 50 and the two fades do not overlap.
  const float fade = std::min(0.01f * static_cast<float>(sampleRate), static_cast<float>(frames) / 2.0f);
  std::vector<float> samples(frames);
  constexpr float kTwoPi = 6.28318530718f;
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
    // Distance in frames to the nearer end: it is 0 on the first and last sample, so the tone
    // begins and ends at silence.
    const float edge = std::min(static_cast<float>(i), static_cast<float>(frames - 1 - i));
    const float envelope = fade > 0.0f ? std::min(1.0f, edge / fade) : 1.0f;
    samples[i] = volume * envelope * std::sin(kTwoPi * frequency * t);
  }
  return FromFloats(std::move(name), samples, sampleRate, 1);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path) {
  SDL_AudioSpec wavFormat{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.string().c_str(), &wavFormat, &buffer, &length)) {
    log::Error("{}: not a readable WAV file ({}); it stays silent", DisplayPath(path), SDL_GetError());
    return nullptr;
  }
  SDL_AudioCVT convert{};
  // Channels and rate are the same on both sides, so only the sample format changes. The result is
  // negative on error, 0 when the data already fits and 1 when a conversion must run.
  const int needed = SDL_BuildAudioCVT(&convert, wavFormat.format, wavFormat.channels, wavFormat.freq,
                                       AUDIO_S16SYS, wavFormat.channels, wavFormat.freq);
  if (needed < 0) {
    SDL_FreeWAV(buffer);
    log::Error("{}: its sample format cannot be converted ({}); it stays silent", DisplayPath(path),
               SDL_GetError());
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the largest stage: 1000 bytes of 8-bit
  // sound become 2000, and len_cvt then tells how many bytes are real.
  std::vector<Uint8> bytes(static_cast<std::size_t>(length) *
                           static_cast<std::size_t>(std::max(convert.len_mult, 1)));
  std::memcpy(bytes.data(), buffer, length);
  SDL_FreeWAV(buffer);
  std::size_t outBytes = length;
  if (needed == 1) {
    convert.buf = bytes.data();
    convert.len = static_cast<int>(length);
    SDL_ConvertAudio(&convert);
    outBytes = static_cast<std::size_t>(convert.len_cvt);
  }
  std::vector<std::int16_t> samples(outBytes / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return std::make_shared<AudioClip>(path.stem().string(), std::move(samples), wavFormat.freq,
                                     wavFormat.channels);
}

std::vector<std::uint8_t> AudioClip::ToWav() const {
  const auto dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
  std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
  std::uint8_t* p = out.data();
  PutTag(p, "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes: 1000 samples
  // give 2000 data bytes, 2036 here and an image of 2044.
  Put32(p + 4, 36 + dataBytes);
  PutTag(p + 8, "WAVE");
  PutTag(p + 12, "fmt ");
  Put32(p + 16, 16);
  Put16(p + 20, 1);  // PCM
  Put16(p + 22, static_cast<std::uint16_t>(channels_));
  Put32(p + 24, static_cast<std::uint32_t>(sampleRate_));
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  Put32(p + 28, static_cast<std::uint32_t>(sampleRate_ * channels_ * 2));
  Put16(p + 32, static_cast<std::uint16_t>(channels_ * 2));
  Put16(p + 34, 16);
  PutTag(p + 36, "data");
  Put32(p + 40, dataBytes);
  for (std::size_t i = 0; i < samples_.size(); ++i)
    Put16(p + 44 + 2 * i, static_cast<std::uint16_t>(samples_[i]));
  return out;
}

AudioClips& AudioClips::Shared() {
  static AudioClips clips;
  return clips;
}

std::shared_ptr<AudioClip> AudioClips::Get(const std::string& name) {
  for (const auto& clip : clips_) {
    if (clip->name() == name) return clip;
  }
  if (std::find(missing_.begin(), missing_.end(), name) != missing_.end()) return nullptr;
  const std::filesystem::path file = AssetRoot() / "sounds" / (name + ".wav");
  std::error_code error;
  // Passing error makes a failed file query count as not found instead of throwing.
  if (!name.empty() && name.find("..") == std::string::npos && std::filesystem::exists(file, error)) {
    if (auto clip = AudioClip::LoadWav(file)) {
      clips_.push_back(clip);
      return clip;
    }
  } else {
    log::Warn("AudioClips: no clip named '{}'; it stays silent", name);
  }
  // Reached both for an absent file and for one LoadWav refused and logged, so neither is tried or
  // reported again.
  missing_.push_back(name);
  return nullptr;
}

void AudioClips::Add(std::shared_ptr<AudioClip> clip) {
  if (!clip) return;
  for (auto& existing : clips_) {
    if (existing->name() == clip->name()) {
      existing = std::move(clip);
      return;
    }
  }
  // Forgets an earlier failed lookup, so the missing list holds no name that now has a clip.
  std::erase(missing_, clip->name());
  clips_.push_back(std::move(clip));
}

}  // namespace engine
