// The synthesised sounds against their table: each keeps its rate, length and level, none clips
// or sits off centre, the one-shots start and end at silence (no click), the loops run on from
// their last sample into their first with no step and no kink, and the committed WAV files are
// exactly these samples as the engine reads them, within the size budget.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/audio_clip.h"
#include "sounds/sounds.h"

namespace sounds_test {

struct SoundRow {
  const char* name;
  int rate;
  double minSeconds, maxSeconds;
  double minPeakDb, maxPeakDb;  // dB below full scale
  bool loops;
};

// Effects near -6 dB, the frequent pickup and the click well below, the music and hum lower still.
const SoundRow kSounds[] = {
    {"click", 44100, 0.02, 0.08, -14.0, -8.0, false},   {"cash", 44100, 0.3, 1.0, -7.0, -5.0, false},
    {"pickup", 44100, 0.02, 0.07, -20.0, -13.0, false}, {"level_up", 44100, 0.5, 1.2, -7.0, -5.0, false},
    {"vacuum", 22050, 1.0, 4.0, -16.0, -10.0, true},    {"menu_music", 22050, 8.0, 16.0, -16.0, -10.0, true},
};

constexpr double kFullScale = 32767.0;
constexpr std::uintmax_t kFolderBudget = 2u * 1024u * 1024u;

double Db(double level) {
  return 20.0 * std::log10(level / kFullScale);
}

// The largest first and second differences over `count` frames from `from`, wrapping round.
struct Steps {
  double first = 0.0, second = 0.0;
};
Steps LargestSteps(const std::vector<std::int16_t>& s, std::size_t from, std::size_t count) {
  Steps steps;
  const std::size_t n = s.size();
  for (std::size_t k = 0; k < count; ++k) {
    const double a = s[(from + k) % n], b = s[(from + k + 1) % n], c = s[(from + k + 2) % n];
    steps.first = std::max(steps.first, std::abs(b - a));
    steps.second = std::max(steps.second, std::abs(c - 2.0 * b + a));
  }
  return steps;
}

TEST(SoundsTest, EverySoundKeepsItsLengthLevelAndEdges) {
  const std::vector<sounds::Sound> all = sounds::AllSounds();
  ASSERT_EQ(all.size(), std::size(kSounds));
  for (const SoundRow& row : kSounds) {
    SCOPED_TRACE(row.name);
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const sounds::Sound& s) { return s.name == row.name; });
    ASSERT_NE(it, all.end());
    const std::vector<std::int16_t>& s = it->samples;
    ASSERT_GT(s.size(), 1024u);
    EXPECT_EQ(it->rate, row.rate);
    EXPECT_EQ(it->loops, row.loops);
    const double seconds = static_cast<double>(s.size()) / it->rate;
    EXPECT_GE(seconds, row.minSeconds);
    EXPECT_LE(seconds, row.maxSeconds);

    int peak = 0, atRails = 0;
    double sum = 0.0;
    for (std::int16_t v : s) {
      peak = std::max(peak, std::abs(static_cast<int>(v)));
      atRails += (v >= 32767 || v <= -32767) ? 1 : 0;
      sum += v;
    }
    EXPECT_EQ(atRails, 0);
    EXPECT_GE(Db(peak), row.minPeakDb);
    EXPECT_LE(Db(peak), row.maxPeakDb);
    EXPECT_LT(std::abs(sum / static_cast<double>(s.size())), 0.01 * kFullScale);  // centred on zero

    if (!row.loops) {
      EXPECT_LE(std::abs(s.front()), 2);  // starts and ends at silence: no click
      EXPECT_LE(std::abs(s.back()), 2);
      continue;
    }
    // The seam: the step from the last sample to the first, and its change of slope, are no
    // bigger than the neighbouring samples' own (a cut-off note would jump by far more).
    constexpr std::size_t kNear = 256;
    const std::size_t n = s.size();
    const Steps before = LargestSteps(s, n - kNear - 2, kNear);
    const Steps after = LargestSteps(s, 0, kNear);
    const Steps seam = LargestSteps(s, n - 2, 2);  // frames n-2, n-1, 0 and n-1, 0, 1
    EXPECT_LE(seam.first, 1.25 * std::max(before.first, after.first) + 2.0);
    EXPECT_LE(seam.second, 1.25 * std::max(before.second, after.second) + 2.0);
    // And no stretch of it falls silent: every quarter second carries sound.
    const std::size_t window = static_cast<std::size_t>(it->rate) / 4;
    for (std::size_t from = 0; from + window <= n; from += window) {
      double energy = 0.0;
      for (std::size_t i = from; i < from + window; ++i) energy += static_cast<double>(s[i]) * s[i];
      EXPECT_GT(Db(std::sqrt(energy / static_cast<double>(window))), -40.0) << "at frame " << from;
    }
  }
}

TEST(SoundsTest, TheCommittedFilesAreTheseSamplesAsTheEngineReadsThem) {
  std::uintmax_t bytes = 0;
  for (const sounds::Sound& sound : sounds::AllSounds()) {
    SCOPED_TRACE(sound.name);
    const std::filesystem::path file = std::filesystem::path(VACUVIA_SOUNDS) / (sound.name + ".wav");
    const std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::LoadWav(file);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), sound.name);  // the name the game's fields use
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), sound.rate);
    EXPECT_EQ(clip->samples(), sound.samples);
    bytes += std::filesystem::file_size(file);
  }
  EXPECT_LT(bytes, kFolderBudget);
}

}  // namespace sounds_test
