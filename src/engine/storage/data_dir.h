#pragma once
// Where the game keeps the player's files, following the XDG base directory rules.

#include <filesystem>

namespace engine {

/// The preference store's file name inside the data folder.
inline constexpr const char* kPreferencesFileName = "prefs.db";

/// $XDG_DATA_HOME/vacuvia, or $HOME/.local/share/vacuvia when XDG_DATA_HOME is unset, empty or relative.
std::filesystem::path DefaultDataDir();

}  // namespace engine
