#pragma once
// AudioSource: a sound that belongs to a scene object: a clip by name (AudioClips), its volume,
// whether it loops and whether it starts by itself (once, or each time it is enabled again, as
// a menu's music does when its menu comes back). Disabling the component stops it. Without
// the Audio system (headless, or no device) every call is silent and isPlaying stays false.

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource final : public Behaviour {
 public:
  std::string clipName;       ///< the clip, by AudioClips name
  float volume = 1.0f;        ///< 0..1
  bool loop = false;          ///< plays over and over until stopped
  bool playOnAwake = false;   ///< starts when the component is first enabled
  bool playOnEnable = false;  ///< starts every time the component (or its object) becomes enabled

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Plays the clip from its start (stopping this source's previous sound).
  void Play();
  void Stop();             ///< stops this source's sound
  bool isPlaying() const;  ///< its sound is still sounding
  /// Plays another clip once over whatever this source plays.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
  /// Sets the clip directly (it is added to AudioClips so copies of this object find it).
  void SetClip(std::shared_ptr<AudioClip> clip);
  /// The clip named by clipName, or nullptr.
  std::shared_ptr<AudioClip> clip();

 private:
  Audio* audio() const;

  std::shared_ptr<AudioClip> clip_;
  AudioVoice voice_;
  bool awoken_ = false;
};

}  // namespace engine
