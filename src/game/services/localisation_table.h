#pragma once
// LocalisationTable: the display texts of one language, read from <folder>/<language>.json
// (a flat object of key -> text), over the English table as fallback. Texts that take a number
// carry one "{0}" placeholder.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace game {

class LocalisationTable {
 public:
  /// The English table: the fallback for every other language, and the game's own language.
  static constexpr const char* kEnglish = "en";

  /// The two-letter (or three-letter) language code to use: from `option` (the --lang value)
  /// when it is set, else from the first set one of `lcAll`, `lcMessages`, `lang` (the POSIX
  /// order), "en" when none names a language. "de_DE.UTF-8", "de-AT" and "DE" all give "de".
  /// An `option` that is no language code is logged and gives English.
  static std::string ChooseLanguage(std::string_view option, std::string_view lcAll,
                                    std::string_view lcMessages, std::string_view lang);
  /// ChooseLanguage with LC_ALL, LC_MESSAGES and LANG read from the environment.
  static std::string ChooseLanguageFromEnvironment(std::string_view option);

  /// Reads the English table and the table of `language` from `folder`. A language without a
  /// table falls back to English with one log line; a broken table is logged and left empty.
  void Load(const std::filesystem::path& folder, std::string_view language);

  /// The language whose table is in use ("en" after a fallback).
  const std::string& language() const { return language_; }
  /// The text for `key`: the language's own, else the English one (logged once per key), else
  /// the key itself (logged once per key).
  std::string Get(std::string_view key);
  /// True when the language's own table or the English one has the key.
  bool Has(std::string_view key) const;
  /// Number of keys in the language's own table.
  std::size_t size() const { return texts_.size(); }

 private:
  using Texts = std::map<std::string, std::string, std::less<>>;
  static Texts ReadTable(const std::filesystem::path& file);

  std::string language_ = kEnglish;
  Texts texts_;    // the chosen language
  Texts english_;  // fallback; empty while the chosen language is English
  std::set<std::string, std::less<>> reported_;
};

}  // namespace game
