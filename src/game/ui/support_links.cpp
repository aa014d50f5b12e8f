/*
 * Builds the mail and web links for support, privacy and home from addresses kept in Preferences,
 * with built-in defaults. Each link gets its address through Setting, which tests a stored value
 * with IsMailAddress or IsWebAddress before using it. SupportMail then passes the address to
 * MailLink, which encodes the subject and body but not the address.
 */
#include "game/ui/support_links.h"

#include "engine/core/log.h"
#include "engine/storage/preferences.h"

namespace game {

namespace {

// Plain range tests keep the result independent of the locale, and bytes from 0x80 up are not in
// the set.
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// The stored address under `key` when `valid` accepts it, else the default (one line if a bad
// value was stored).
std::string Setting(const engine::Preferences& prefs, const char* key, const char* fallback,
                    bool (*valid)(std::string_view)) {
  const std::string stored = prefs.GetString(key);
  // An empty value counts as not set, so the default is used without a warning.
  if (stored.empty()) return fallback;
  if (valid(stored)) return stored;
  engine::log::Warn("The address \"{}\" under \"{}\" cannot be used; {} stands in", stored, key, fallback);
  return fallback;
}

}  // namespace

std::string SupportLinks::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    // Where char is signed, a byte from 0x80 up would be negative and c >> 4 would index outside
    // kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      // High half first, then low: a space, 0x20, becomes %20, and a two-byte UTF-8 letter becomes
      // two such groups.
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string SupportLinks::MailLink(std::string_view address, std::string_view subject, std::string_view body) {
  // The address goes in as it is, so a caller must pass one without characters such as ? or &,
  // which would run into the query part.
  return "mailto:" + std::string(address) + "?subject=" + PercentEncode(subject) + "&body=" + PercentEncode(body);
}

std::string SupportLinks::SupportMail(const engine::Preferences& prefs, std::string_view playerId) {
  const std::string id(playerId);
  return MailLink(Setting(prefs, kSupportKey, kDefaultSupport, IsMailAddress), "Vacuvia3D Support From " + id,
                  "ID: " + id);
}

std::string SupportLinks::PrivacyPage(const engine::Preferences& prefs) {
  std::string host = Setting(prefs, kPrivacyKey, kDefaultPrivacyHost, IsWebAddress);
  while (!host.empty() && host.back() == '/') host.pop_back();  // the path brings its own
  return host + kPrivacyPath;
}

std::string SupportLinks::HomePage(const engine::Preferences& prefs) {
  return Setting(prefs, kHomeKey, kDefaultHome, IsWebAddress);
}

bool SupportLinks::IsMailAddress(std::string_view address) {
  const std::size_t at = address.find('@');
  // Refuses a missing @, and one with nothing before or after it.
  if (at == std::string_view::npos || at == 0 || at + 1 >= address.size()) return false;
  if (address.find('@', at + 1) != std::string_view::npos) return false;
  for (const char ch : address) {
    const auto c = static_cast<unsigned char>(ch);
    // Besides spaces, control characters and non-ASCII bytes, this bars the marks that would
    // change how a mailto link is split, including the comma that separates recipients.
    if (c <= ' ' || c >= 0x7F || ch == '?' || ch == '&' || ch == '#' || ch == '/' || ch == '%' || ch == ':' ||
        ch == '<' || ch == '>' || ch == '"' || ch == ',')
      return false;
  }
  return true;
}

bool SupportLinks::IsWebAddress(std::string_view url) {
  std::string_view rest;
  // The scheme must be in lower case, as starts_with compares exactly.
  if (url.starts_with("https://")) {
    rest = url.substr(8);
  } else if (url.starts_with("http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  // Something other than a slash must follow the scheme, so a bare scheme or one with an empty
  // host is refused.
  if (rest.empty() || rest.front() == '/') return false;
  for (const char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= ' ' || c >= 0x7F || ch == '"' || ch == '<' || ch == '>') return false;
  }
  return true;
}

}  // namespace game
