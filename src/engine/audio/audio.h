#pragma once
// Audio: the sound device through SDL2_mixer. One-shots overlap on their own channels; one
// looping music track plays on a reserved channel and can be switched off and on; a global mute
// (the game's sound switch) silences everything. Without a device (none present, or the device
// refused) it logs one line and every call is a silent no-op. Headless runs do not add it at all.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"

struct Mix_Chunk;

namespace engine {

/// How the device is opened.
struct AudioOptions {
  int frequency = 44100;  ///< device frames per second
  int chunkSize = 1024;   ///< device buffer in frames: lower is snappier, higher is safer
  int voices = 24;        ///< one-shot channels that can sound at once
};

/// A sound started on a channel; stays valid until that channel is reused.
struct AudioVoice {
  int channel = -1;          ///< mixer channel, -1 for none
  std::uint64_t serial = 0;  ///< which sound on that channel
  /// True when a sound was started.
  bool valid() const { return channel >= 0; }
};

class Audio final : public WorldSystem {
 public:
  /// Opens the default device; on failure logs one line and stays silent.
  explicit Audio(AudioOptions options = {});
  ~Audio() override;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  /// True when a device is open and sounds are heard.
  bool hasDevice() const { return open_; }

  /// Plays a clip once on a free channel, overlapping whatever plays; volume 0..1.
  AudioVoice PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume = 1.0f);
  /// Plays a clip on a free channel, looping when `loop`; for AudioSource.
  AudioVoice Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume = 1.0f);
  void Stop(AudioVoice voice);                     ///< stops that sound if it still plays
  bool IsPlaying(AudioVoice voice) const;          ///< false once it ended or its channel was reused
  void SetVolume(AudioVoice voice, float volume);  ///< 0..1, while it plays
  int playingCount() const;                        ///< one-shot and source channels sounding now

  /// Starts (or replaces) the looping music; it sounds only while music is enabled.
  void PlayMusic(const std::shared_ptr<AudioClip>& clip);
  void StopMusic();                    ///< stops and forgets the track
  bool musicPlaying() const;           ///< a track is set, enabled, and sounding
  void SetMusicEnabled(bool enabled);  ///< off silences the track; on starts it again from its start
  bool musicEnabled() const { return musicEnabled_; }
  void SetMusicVolume(float volume);  ///< 0..1
  float musicVolume() const { return musicVolume_; }

  /// The global mute: while set nothing is heard (sounds still start and end as usual).
  static void SetMuted(bool muted);
  static bool muted();  ///< the global mute

  /// Pauses every channel while the app is in the background.
  void OnApplicationPause(bool paused) override;

 private:
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  int FreeChannel();
  void ApplyMute() const;
  void RestartMusic();

  bool open_ = false;
  AudioOptions options_;
  std::unordered_map<std::uint64_t, Mix_Chunk*> chunks_;
  std::vector<std::uint64_t> serials_;  // per channel: the serial of the sound started there
  std::uint64_t nextSerial_ = 1;
  std::shared_ptr<AudioClip> music_;
  bool musicEnabled_ = true;
  float musicVolume_ = 1.0f;
};

}  // namespace engine
