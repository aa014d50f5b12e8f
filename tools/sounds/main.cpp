// sound_gen: writes every sound of the game as a 16-bit mono WAV file, `<name>.wav`. The
// sounds are synthesised (tools/sounds), so the same code always gives the same bytes.
//
//   sound_gen --out assets/sounds

#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/audio/audio_clip.h"
#include "modelkit/output.h"
#include "sounds/sounds.h"

int main(int argc, char** argv) {
  CLI::App app{"Writes the game's synthesised sounds."};
  std::string outFolder = std::string(VACUVIA_SOURCE_ASSETS) + "/sounds";
  app.add_option("--out", outFolder, "the folder the sounds are written to");
  CLI11_PARSE(app, argc, argv);

  std::vector<modelkit::GeneratedFile> files;
  for (sounds::Sound& sound : sounds::AllSounds()) {
    const engine::AudioClip clip(sound.name, std::move(sound.samples), sound.rate, 1);
    const std::vector<std::uint8_t> wav = clip.ToWav();
    files.push_back({sound.name + ".wav", std::string(wav.begin(), wav.end())});
  }
  if (!modelkit::WriteFiles(outFolder, files)) return 1;
  std::cout << "wrote " << files.size() << " sounds to " << outFolder << "\n";
  return 0;
}
