#pragma once
// OpenUrl: hands a web or mail address to the system (its browser or mail program). Tests and
// tools may put their own opener in place, to see what would be opened.

#include <functional>
#include <string>

namespace engine {

using UrlOpener = std::function<bool(const std::string& url)>;

/// Opens `url`; false, with one log line, when the system could not.
bool OpenUrl(const std::string& url);
/// Replaces the opener (an empty one restores the system's); returns the one it replaced.
UrlOpener SetUrlOpener(UrlOpener opener);

}  // namespace engine
