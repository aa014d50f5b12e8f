// Audio without a real sound card: no device means one log line and silence, never a failure;
// the dummy driver shows one-shots overlapping, music switching and sources starting by themselves;
// clips are made in code.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "support/test_world.h"

namespace {

using engine::Audio;
using engine::AudioClip;

class AudioTest : public testing_support::TestWorld {
 protected:
  // The driver variable and the mute flag outlive a single test, so both are put back here;
  // otherwise a test that sets no driver would inherit the last one chosen. This body runs before
  // the base class destroys its world, so an audio system may still exist at this point.
  ~AudioTest() override {
    unsetenv("SDL_AUDIODRIVER");
    Audio::SetMuted(false);
  }
  // The process id keeps test programs running at the same time from writing to one another's
  // files. Within one process the same name gives the same path again.
  static std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("vacuvia-" + std::to_string(::getpid()) + "-" + name);
  }
};

TEST_F(AudioTest, NoDeviceMeansOneLogLineAndSilence) {
  // SDL reads this variable when its audio starts, so it has to be set before the system is added.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Audio& audio = world.AddSystem<Audio>();
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.ContainsSubstring("silent"));

  const auto clip = AudioClip::Tone("beep", 440.0f, 0.2f);
  // Without a device the returned voice is simply invalid, so callers need no check of their own
  // before playing.
  EXPECT_FALSE(audio.PlayOneShot(clip).valid());
  audio.PlayMusic(clip);
  EXPECT_FALSE(audio.musicPlaying());
  audio.SetMusicEnabled(false);
  Audio::SetMuted(true);
  EXPECT_EQ(audio.playingCount(), 0);

  auto& source = world.CreateObject("Speaker").AddComponent<engine::AudioSource>();
  source.SetClip(clip);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  world.ApplicationPause(true);
  Step();
  // Still the single line logged when the system was added: playing, muting, pausing and stepping
  // have added nothing to it.
  EXPECT_EQ(log.lines().size(), 1u);
}

// No audio system is added to the world here, so the source has nothing to play through. Each call
// must cope with that, and Stop must accept a source that never began.
TEST_F(AudioTest, SourcesWithoutTheAudioSystemStaySilent) {
  auto& source = world.CreateObject("Speaker").AddComponent<engine::AudioSource>();
  source.SetClip(AudioClip::Tone("hum", 220.0f, 0.5f));
  source.loop = true;
  source.Play();
  source.PlayOneShot(AudioClip::Tone("tick", 880.0f, 0.05f));
  EXPECT_FALSE(source.isPlaying());
  source.Stop();
}

TEST_F(AudioTest, OneShotsOverlapAndMusicSwitches) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio& audio = world.AddSystem<Audio>();
  // An SDL build may lack the dummy driver. Everything below needs a device, so the test is
  // skipped rather than failed.
  if (!audio.hasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  // Long clips, so they are surely still sounding when checked.
  const auto pop = AudioClip::Tone("pop", 660.0f, 3.0f);
  const auto song = AudioClip::Tone("song", 330.0f, 3.0f);
  const engine::AudioVoice first = audio.PlayOneShot(pop);
  // The same clip is played again while its first voice still sounds: it has to take another
  // channel instead of restarting the first.
  const engine::AudioVoice second = audio.PlayOneShot(pop, 0.5f);
  ASSERT_TRUE(first.valid());
  ASSERT_TRUE(second.valid());
  EXPECT_NE(first.channel, second.channel);
  EXPECT_EQ(audio.playingCount(), 2);
  // A voice stands for one playback, not for the clip, so stopping the first leaves the second
  // sounding although both play the same samples.
  audio.Stop(first);
  EXPECT_FALSE(audio.IsPlaying(first));
  EXPECT_TRUE(audio.IsPlaying(second));

  audio.PlayMusic(song);
  EXPECT_TRUE(audio.musicPlaying());
  EXPECT_EQ(audio.playingCount(), 1);  // music has its own channel
  audio.SetMusicEnabled(false);
  EXPECT_FALSE(audio.musicPlaying());
  // Music comes back without another PlayMusic call, so the system has to remember the song while
  // music is switched off.
  audio.SetMusicEnabled(true);
  EXPECT_TRUE(audio.musicPlaying());

  // Muted sounds still start and end as usual; they just are not heard.
  Audio::SetMuted(true);
  EXPECT_TRUE(Audio::muted());
  EXPECT_TRUE(audio.PlayOneShot(pop).valid());

  auto& source = world.CreateObject("Speaker").AddComponent<engine::AudioSource>();
  source.SetClip(song);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  source.SetEnabled(false);  // disabling stops it
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsOnceAndPlayOnEnableEachTimeTheObjectComesBack) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio& audio = world.AddSystem<Audio>();
  if (!audio.hasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  struct Starting {
    const char* what;
    bool playOnAwake, playOnEnable;
    bool playingFirst, playingAgain;  // after the first enable, after hiding and showing the object
  };
  // The rows differ in what the second activation does. For "on awake" the first activation plays,
  // hiding stops it, and showing it again stays silent because waking happens once; "on enable"
  // plays both times.
  const Starting cases[] = {
      {"neither", false, false, false, false},
      {"on awake", true, false, true, false},
      {"on enable", false, true, true, true},
  };
  const auto song = AudioClip::Tone("tune", 330.0f, 3.0f);  // long: surely still sounding when checked
  for (const Starting& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SceneObject& object = world.CreateObject(c.what);
    // The object is inactive before the source is added, because a component added to an active
    // object wakes at once. It would then wake without its clip and with the default flags, before
    // this case could set them.
    object.SetActive(false);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetClip(song);
    source.loop = true;
    source.playOnAwake = c.playOnAwake;
    source.playOnEnable = c.playOnEnable;
    object.SetActive(true);
    EXPECT_EQ(source.isPlaying(), c.playingFirst);
    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying());  // hiding the object stops it
    object.SetActive(true);
    EXPECT_EQ(source.isPlaying(), c.playingAgain);
    // The "on enable" source is still looping at this point; without this stop it would be counted
    // in the final check that nothing plays.
    source.Stop();
  }
  EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(AudioTest, SynthesisedClipsRoundTripThroughWav) {
  const auto tone = AudioClip::Tone("chime", 1000.0f, 0.25f, 0.5f, 22050);
  // 22050 frames a second for 0.25 s is 5512.5, and the half frame is dropped. The length is then
  // 5512 / 22050, about 0.24998 s, hence the tolerance on the next line.
  EXPECT_EQ(tone->frameCount(), 5512u);
  EXPECT_NEAR(tone->length(), 0.25, 1e-3);
  int peak = 0;
  for (std::int16_t s : tone->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // Half of full scale is about 16383. Samples need not fall exactly on the crest of the wave, so
  // the peak may miss it slightly.
  EXPECT_NEAR(peak, 0.5 * 32767, 200);
  EXPECT_LT(std::abs(tone->samples().front()), 100);  // faded in and out: no clicks
  EXPECT_LT(std::abs(tone->samples().back()), 100);

  // Four values over two channels make two frames. The last value, 2.0, lies beyond full scale and
  // must stop at the largest 16-bit sample instead of wrapping round to a negative one.
  const auto stereo = AudioClip::FromFloats("pan", {0.0f, 1.0f, -1.0f, 2.0f}, 8000, 2);
  EXPECT_EQ(stereo->frameCount(), 2u);
  EXPECT_EQ(stereo->samples()[3], 32767);  // clamped

  const std::filesystem::path file = TempFile("chime.wav");
  {
    const std::vector<std::uint8_t> wav = tone->ToWav();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read back. Binary mode keeps bytes that look like line ends unchanged.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  }
  const auto loaded = AudioClip::LoadWav(file);
  // Removed before the checks, so that a failing assertion leaves no file behind.
  std::filesystem::remove(file);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->sampleRate(), 22050);
  EXPECT_EQ(loaded->channels(), 1);
  // The samples must match exactly, since they are 16-bit values on both sides and the file has no
  // reason to round them.
  EXPECT_EQ(loaded->samples(), tone->samples());
}

TEST_F(AudioTest, BrokenOrMissingWavFilesLogOneLine) {
  const std::filesystem::path file = TempFile("broken.wav");
  // The text begins with the right four letters, so the loader has to look further than those to
  // reject it.
  std::ofstream(file) << "RIFF? no, just text";
  EXPECT_EQ(AudioClip::LoadWav(file), nullptr);
  std::filesystem::remove(file);
  EXPECT_EQ(log.lines().size(), 1u);

  log.Clear();
  EXPECT_EQ(engine::AudioClips::Shared().Get("no-such-sound"), nullptr);
  // Asking again for the same missing name gives null again but no second log line, so a sound
  // requested over and over cannot flood the log.
  EXPECT_EQ(engine::AudioClips::Shared().Get("no-such-sound"), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
