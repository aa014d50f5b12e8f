#include "engine/storage/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr const char* kAppFolder = "vacuvia";

// HOME can be missing under some service managers and sandboxes; the password database
// still knows the home folder, which beats writing progress into the working directory.
std::filesystem::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir) {
    return found->pw_dir;
  }
  return {};
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  // The XDG rules say a relative value is invalid and must be ignored, not resolved.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / kAppFolder;
  }
  return HomeDir() / ".local" / "share" / kAppFolder;
}

}  // namespace engine
