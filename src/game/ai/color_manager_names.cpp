// The built-in screen names of the rivals: invented handles, none a real person's name.

#include "game/ai/color_manager.h"

namespace game {

// Default initialiser of `randomNames`, which copies the list, so an edit to one manager's names
// leaves this table as it is.
const std::vector<std::string>& ColorManager::BuiltInNames() {
  // Built at the first call, which C++ makes thread-safe for a local static. Being local, the
  // table also exists for a caller that runs during the start-up of other static objects, when a
  // vector at namespace scope might not be constructed yet. Draws pick by position and compare no
  // strings, so a name entered twice could come up twice in one pass through the pool and would
  // have double the chance in randomName.
  static const std::vector<std::string> names = {
      "Vroomster",       "Slurpington",    "Whooshbot",     "Gulpzilla",     "Crumbcatcher",
      "Mopmaster",       "Nozzlenaut",     "Sweepotron",    "Fluffgobbler",  "Vacuumancer",
      "Spinnaker",       "Twirlybird",     "Lintlord",      "Suckaroo",      "Grimegrinder",
      "GrumpyPebble",    "BouncyNozzle",   "LuckyNoodle",   "SpeedyMop",     "SwirlyCrumb",
      "SwirlyBlizzard3", "SpiffyBot",      "FluffyNoodle",  "WhirlyBot",     "WobblySlurp",
      "HungryBroom",     "SwirlyNozzle",   "WhirlyNozzle",  "GrumpySponge",  "SpiffyPebble",
      "SleepyPebble",    "DustySponge",    "GustyRocket",   "FrostyPuff",    "WobblySponge",
      "CosmicGobbler",   "DustyMuncher",   "SunnyMop",      "DustyGizmo",    "BreezySweeper",
      "JollyTwister",    "ShinyNoodle",    "ShinyDuster",   "RustyBot",      "FuzzyVac",
      "JollyRumble",     "ZippyBot",       "WobblyNozzle",  "BouncyCrumb",   "RustyVac",
      "CosmicTornado",   "WobblyGobbler",  "FuzzyPuff",     "SpiffyWhisk",   "SwirlyGobbler",
      "ZippyMuncher",    "RustyDuster",    "NimbleBot4",    "ZappyNoodle",   "GrumpyWhisk",
      "SnappyPebble",    "MightyMuncher",  "NimbleRocket",  "RustyGizmo",    "FuzzyBroom",
      "SwirlySlurp",     "DustyTornado",   "SpeedyWhisk",   "DustyCrumb",    "GustyCrumb",
      "ZippyRocket",     "RustyGulp",      "DustyVac",      "ShinyGizmo",    "WobblyVac",
      "SunnyBroom",      "BouncyGobbler",  "SneakySwoosh",  "SpeedyBot",     "SpiffySwoosh",
      "HungryRocket",    "SparklyTwister", "NimbleCrumb",   "RustyMuncher",  "SpeedySweeper",
      "BreezyRocket",    "SleepySweeper",  "NimblePuff",    "RustyMop8",     "FluffyPebble",
      "WobblyMuncher",   "SwirlyMop",      "HungryCrumb",   "RustySweeper",  "FuzzyRumble",
      "SneakySponge",    "ShinySwoosh",    "ZippyWhisk",    "FluffyPuff",    "WobblyNoodle",
      "SneakyDuster",    "SpeedyBlizzard", "WobblyCrumb",   "BreezyNoodle",  "DustyBlizzard",
      "ShinyBroom",      "JollyPuff",      "SpeedySponge",  "MightyRumble",  "FluffySponge",
      "SpeedyTornado",   "SleepyGulp",     "BouncyTornado", "RustyWhisk",    "DustyGobbler",
      "ZappyBot",        "FuzzyGizmo",     "TinyCrumb",     "GustyBroom",    "JollyDuster",
      "MightySponge",    "BreezyPebble5",  "FrostyNozzle",  "SpiffyPuff",    "SwirlyPuff",
      "ZappySponge",     "ZippyVac",       "WhirlyGulp",    "JollyPebble",   "TinySponge",
      "FrostyBot",       "SleepyRocket",   "ShinyCrumb",    "ZippyPebble",   "NimbleRumble",
      "ZappyDuster",     "SunnySlurp",     "RustySwoosh",   "ZippyCrumb",    "SneakyVac",
      "NimbleDuster6",   "ShinyTwister",   "SunnyNozzle",   "JollyGizmo",    "FuzzyCrumb",
      "NimbleGizmo",     "WobblyRumble",   "SunnyWhisk",    "SpiffySweeper", "SparklySlurp"};
  // The reference stays valid until static objects are destroyed at program exit. The 30 rows of 5
  // make 150 names, so with this list the 151st unique draw without a reset finds the pool empty,
  // refills it and repeats a name.
  return names;
}

}  // namespace game
