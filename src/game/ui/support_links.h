#pragma once
// SupportLinks: the three addresses the settings panel opens (the support mail, the privacy
// page, the publisher's home page) and the building of their links. The addresses are
// deployment settings kept in the preference store ("link.support", "link.privacy",
// "link.home"); a missing or unusable value gives one log line and the built-in default.

#include <string>
#include <string_view>

namespace engine {
class Preferences;
}

namespace game {

class SupportLinks {
 public:
  SupportLinks() = delete;

  static constexpr const char* kSupportKey = "link.support";
  static constexpr const char* kPrivacyKey = "link.privacy";
  static constexpr const char* kHomeKey = "link.home";

  static constexpr const char* kDefaultSupport = "support@orvane.example";
  static constexpr const char* kDefaultPrivacyHost = "https://privacy.orvane.example";
  static constexpr const char* kDefaultHome = "https://www.orvane.example/";
  /// The privacy page's path on the privacy host.
  static constexpr const char* kPrivacyPath = "/privacy/index.html";

  /// `text` as a URL query value: every byte but the unreserved letters, digits and "-._~"
  /// written as %XX (so a space is %20, "&" %26, "=" %3D, UTF-8 bytes one %XX each).
  static std::string PercentEncode(std::string_view text);

  /// "mailto:" + `address` + "?subject=...&body=..." with both values encoded.
  static std::string MailLink(std::string_view address, std::string_view subject, std::string_view body);
  /// The support mail for the player `playerId`: subject "Vacuvia3D Support From <id>", body
  /// "ID: <id>".
  static std::string SupportMail(const engine::Preferences& prefs, std::string_view playerId);
  /// The privacy page: the privacy host followed by kPrivacyPath.
  static std::string PrivacyPage(const engine::Preferences& prefs);
  /// The publisher's home page.
  static std::string HomePage(const engine::Preferences& prefs);

  /// Whether `address` can stand in a mailto link as it is: one "@" with text on both sides,
  /// and none of the characters that would end or break the address.
  static bool IsMailAddress(std::string_view address);
  /// Whether `url` is an http:// or https:// address with a host and no spaces.
  static bool IsWebAddress(std::string_view url);
};

}  // namespace game
