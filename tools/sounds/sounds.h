#pragma once
// The game's sounds, synthesised: each is a short 16-bit mono clip, written as
// `<name>.wav` for the AudioClips library to find under assets/sounds.

#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

/// One finished sound.
struct Sound {
  std::string name;  ///< the clip's name, the file's stem
  int rate;          ///< frames per second
  bool loops;        ///< made to play over and over: its end runs on into its start
  std::vector<std::int16_t> samples;
};

/// Every sound of the game, in a fixed order.
std::vector<Sound> AllSounds();

Sound Click();      ///< a soft tap for buttons
Sound Cash();       ///< a bright two-note coin chime for payouts and purchases
Sound Pickup();     ///< a tiny rising blip for each thing swallowed (heard many times a second)
Sound LevelUp();    ///< a short rising arpeggio for level-ups and unlocks
Sound Vacuum();     ///< a low motor hum that loops
Sound MenuMusic();  ///< the menu's gentle tune, a seamless loop

}  // namespace sounds
