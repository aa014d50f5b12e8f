/*
 * Plays clips on SDL_mixer channels: channel 0 carries the looping music, the others carry
 * one-shot and source sounds. A clip goes through ChunkFor, which converts it once and caches the
 * result, then FreeChannel picks where it sounds. Play returns the channel with a fresh serial,
 * and later voice calls compare that serial with the one stored for the channel, so a stale handle
 * touches nothing. If the device fails to open, open_ stays false and the mixer is left alone.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kMusicChannel = 0;
constexpr int kMaxChannels = 64;

struct MixerState {
  bool muted = false;
  Audio* live = nullptr;
};
// Mute is kept apart from Audio so that it can be set before a device exists; the constructor
// applies whatever was chosen.
MixerState& State() {
  static MixerState state;
  return state;
}

// Clamps before scaling to the mixer's 0..128: 0.3 gives 38.4, rounded to 38, and 1.7 gives 128.
int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

Audio::Audio(AudioOptions options) : options_(options) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warn("Audio: no audio device ({}); the game runs silent", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(options_.frequency, MIX_DEFAULT_FORMAT, 2, options_.chunkSize) != 0) {
    log::Warn("Audio: the audio device cannot be opened ({}); the game runs silent", Mix_GetError());
    // Undoes the init above here, because the destructor skips its own quit while open_ is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  // One channel is added for the music: 24 voices make 25 channels, 0 voices still make 2, and 100
  // are cut to 64.
  const int channels = std::clamp(options_.voices, 1, kMaxChannels - 1) + 1;
  Mix_AllocateChannels(channels);
  Mix_ReserveChannels(1);  // channel 0 is the music's
  serials_.assign(static_cast<std::size_t>(channels), 0);
  State().live = this;
  ApplyMute();
}

Audio::~Audio() {
  if (State().live == this) State().live = nullptr;
  if (!open_) return;
  // Channels stop before their chunks are freed, and the chunks go before the device is closed.
  Mix_HaltChannel(-1);
  for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Audio::ChunkFor(const AudioClip& clip) {
  if (auto it = chunks_.find(clip.id()); it != chunks_.end()) return it->second;
  // The mixer converts a WAV image to the device's format; the clip stays the master copy.
  const std::vector<std::uint8_t> wav = clip.ToWav();
  // The final 1 makes SDL close the reader; the chunk owns its converted audio, so wav may go out
  // of scope.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) {
    log::Warn("Audio: the clip '{}' cannot be prepared for the device ({}); it stays silent", clip.name(),
              Mix_GetError());
  }
  chunks_[clip.id()] = chunk;  // a failed clip stays null, so it is reported once
  return chunk;
}

int Audio::FreeChannel() {
  const int count = static_cast<int>(serials_.size());
  for (int channel = 1; channel < count; ++channel) {
    if (!Mix_Playing(channel)) return channel;
  }
  if (count >= kMaxChannels) return -1;
  // Every voice is busy: open a few more rather than cut a sound short.
  const int grown = std::min(kMaxChannels, count + 8);
  // With 25 channels all busy this grows to 33 and returns 25, the first new one; from 60 it grows
  // only to 64.
  Mix_AllocateChannels(grown);
  serials_.resize(static_cast<std::size_t>(grown), 0);
  return count;
}

AudioVoice Audio::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
  if (!open_ || !clip) return {};
  Mix_Chunk* chunk = ChunkFor(*clip);
  if (!chunk) return {};
  const int channel = FreeChannel();
  if (channel < 0) {
    log::Debug("Audio: every channel is busy; '{}' is dropped", clip->name());
    return {};
  }
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return {};
  // If channel 3 held serial 7 and is reused with 12, the old handle no longer matches and cannot
  // stop the new sound.
  const std::uint64_t serial = nextSerial_++;
  serials_[static_cast<std::size_t>(channel)] = serial;
  return AudioVoice{channel, serial};
}

AudioVoice Audio::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
  return Play(clip, false, volume);
}

void Audio::Stop(AudioVoice voice) {
  if (IsPlaying(voice)) Mix_HaltChannel(voice.channel);
}

bool Audio::IsPlaying(AudioVoice voice) const {
  if (!open_ || voice.channel < 1 || voice.channel >= static_cast<int>(serials_.size())) return false;
  return serials_[static_cast<std::size_t>(voice.channel)] == voice.serial && Mix_Playing(voice.channel) != 0;
}

void Audio::SetVolume(AudioVoice voice, float volume) {
  if (IsPlaying(voice)) Mix_Volume(voice.channel, MixVolume(volume));
}

int Audio::playingCount() const {
  if (!open_) return 0;
  int count = 0;
  for (int channel = 1; channel < static_cast<int>(serials_.size()); ++channel)
    count += Mix_Playing(channel) ? 1 : 0;
  return count;
}

void Audio::RestartMusic() {
  if (!open_) return;
  Mix_HaltChannel(kMusicChannel);
  if (!music_ || !musicEnabled_) return;
  Mix_Chunk* chunk = ChunkFor(*music_);
  if (!chunk) return;
  Mix_Volume(kMusicChannel, MixVolume(musicVolume_));
  Mix_PlayChannel(kMusicChannel, chunk, -1);
}

void Audio::PlayMusic(const std::shared_ptr<AudioClip>& clip) {
  music_ = clip;
  RestartMusic();
}

void Audio::StopMusic() {
  music_.reset();
  if (open_) Mix_HaltChannel(kMusicChannel);
}

bool Audio::musicPlaying() const {
  return open_ && music_ && musicEnabled_ && Mix_Playing(kMusicChannel) != 0;
}

void Audio::SetMusicEnabled(bool enabled) {
  if (enabled == musicEnabled_) return;
  musicEnabled_ = enabled;
  RestartMusic();
}

void Audio::SetMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (open_) Mix_Volume(kMusicChannel, MixVolume(musicVolume_));
}

void Audio::SetMuted(bool muted) {
  State().muted = muted;
  if (State().live) State().live->ApplyMute();
}

bool Audio::muted() {
  return State().muted;
}

void Audio::ApplyMute() const {
  // Scales the whole mix, so each channel keeps its own volume for when the mute is lifted.
  if (open_) Mix_MasterVolume(State().muted ? 0 : MIX_MAX_VOLUME);
}

void Audio::OnApplicationPause(bool paused) {
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

}  // namespace engine
