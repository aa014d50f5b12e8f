/*
 * Opens addresses through one process-wide replacement opener when it is set, and through SDL
 * otherwise.
 */
#include "engine/platform/url_opener.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

namespace {

// A function-local static is built on first use, so an opener can be set even during static
// initialisation elsewhere.
UrlOpener& Replacement() {
  static UrlOpener opener;
  return opener;
}

}  // namespace

bool OpenUrl(const std::string& url) {
  if (const UrlOpener& opener = Replacement()) return opener(url);
  if (SDL_OpenURL(url.c_str()) != 0) {
    log::Warn("Could not open {}: {}", url, SDL_GetError());
    return false;
  }
  return true;
}

UrlOpener SetUrlOpener(UrlOpener opener) {
  UrlOpener previous = std::move(Replacement());
  Replacement() = std::move(opener);
  return previous;
}

}  // namespace engine
