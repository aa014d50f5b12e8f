/*
 * Ties one sound to a component's life: enabling may start it, disabling stops it, and voice_
 * remembers which sound is its own. The Audio system is looked up on each call, and without one
 * nothing plays.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/world.h"

namespace engine {

void AudioSource::Reflect(FieldVisitor& v) {
  v.Field("clip", clipName);
  v.Field("volume", volume);
  v.Field("loop", loop);
  v.Field("playOnAwake", playOnAwake);
  v.Field("playOnEnable", playOnEnable);
}

Audio* AudioSource::audio() const {
  return world().GetSystem<Audio>();
}

void AudioSource::OnEnable() {
  if (playOnEnable || (playOnAwake && !awoken_)) Play();
  awoken_ = true;
}

void AudioSource::OnDisable() {
  Stop();
}

std::shared_ptr<AudioClip> AudioSource::clip() {
  // The cached clip counts only while its name matches, so changing clipName leads to a new lookup
  // on the next play.
  if (clip_ && clip_->name() == clipName) return clip_;
  clip_ = clipName.empty() ? nullptr : AudioClips::Shared().Get(clipName);
  return clip_;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (!clip) return;
  AudioClips::Shared().Add(clip);
  clipName = clip->name();
  clip_ = std::move(clip);
}

void AudioSource::Play() {
  Audio* system = audio();
  if (!system) return;
  system->Stop(voice_);
  voice_ = system->Play(clip(), loop, volume);
}

void AudioSource::Stop() {
  if (Audio* system = audio()) system->Stop(voice_);
  voice_ = {};
}

bool AudioSource::isPlaying() const {
  const Audio* system = audio();
  return system && system->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  // The returned voice is not kept, so Stop does not end this sound; volume 0.5 with scale 0.5
  // plays at 0.25.
  if (Audio* system = audio()) system->PlayOneShot(clip, volume * volumeScale);
}

}  // namespace engine
