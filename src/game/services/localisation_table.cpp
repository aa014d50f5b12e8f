/*
 * Picks a language code from the option or the environment, loads its JSON table and answers
 * lookups by key. Load fills texts_ and, for another language than English, english_ as well; Get
 * tries them in that order and ends with the key itself. Both kinds of miss share reported_, so a
 * key is logged once until the next Load.
 */
#include "game/services/localisation_table.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_paths.h"
#include "engine/core/log.h"

namespace game {
namespace {

// "de_DE.UTF-8" -> "de"; "" for a value that names no language ("C", "POSIX", "../x").
std::string LanguageCode(std::string_view value) {
  // Without a separator this is npos and substr keeps the whole value. "de-AT" is cut to "de", and
  // "../x" is cut at position 0 to nothing.
  const std::size_t end = value.find_first_of("_-.@");
  std::string code(value.substr(0, end));
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
  // The code becomes part of a file name, so nothing but two or three letters gets through.
  const bool letters =
      std::all_of(code.begin(), code.end(), [](unsigned char c) { return c >= 'a' && c <= 'z'; });
  // The length test is what rejects an empty code, which passes the letter test, as well as "c"
  // and "posix".
  if (!letters || code.size() < 2 || code.size() > 3) return {};
  return code;
}

std::string_view Env(const char* name) {
  // getenv gives null for an unset variable, and a string_view must not be built from null.
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::string LocalisationTable::ChooseLanguage(std::string_view option, std::string_view lcAll,
                                              std::string_view lcMessages, std::string_view lang) {
  // A set option settles the matter: a bad one gives English without looking at the environment.
  if (!option.empty()) {
    std::string code = LanguageCode(option);
    if (code.empty()) {
      engine::log::Warn("Language '{}' is not a language code; using English", option);
      return kEnglish;
    }
    return code;
  }
  for (std::string_view value : {lcAll, lcMessages, lang}) {
    if (value.empty()) continue;
    // The first set variable decides, as for every POSIX program; "C" means no language.
    std::string code = LanguageCode(value);
    // Returns on the first non-empty value even if it names no language, so LC_ALL "C" with LANG
    // "de_DE" gives "en".
    return code.empty() ? std::string(kEnglish) : code;
  }
  return kEnglish;
}

std::string LocalisationTable::ChooseLanguageFromEnvironment(std::string_view option) {
  return ChooseLanguage(option, Env("LC_ALL"), Env("LC_MESSAGES"), Env("LANG"));
}

LocalisationTable::Texts LocalisationTable::ReadTable(const std::filesystem::path& file) {
  Texts texts;
  const auto document = engine::ReadJsonAsset(file);  // logs a missing or broken file itself
  if (!document) return texts;
  if (!document->is_object()) {
    engine::log::Error("{}: not an object of key -> text; the table is empty", engine::DisplayPath(file));
    return texts;
  }
  for (const auto& [key, value] : document->items()) {
    if (!value.is_string()) {
      engine::log::Warn("{}: the value of '{}' is not a text; the key is skipped", engine::DisplayPath(file),
                        key);
      continue;
    }
    texts.emplace(key, value.get<std::string>());
  }
  return texts;
}

void LocalisationTable::Load(const std::filesystem::path& folder, std::string_view language) {
  reported_.clear();
  english_.clear();
  texts_.clear();
  language_ = std::string(language);
  if (language_ != kEnglish) {
    const std::filesystem::path own = folder / (language_ + ".json");
    std::error_code error;
    // With the error code, a failed check does not throw and counts as no table.
    if (std::filesystem::exists(own, error)) {
      // If this file exists but is broken, texts_ stays empty, language_ keeps its code and the
      // texts come from English.
      texts_ = ReadTable(own);
      english_ = ReadTable(folder / (std::string(kEnglish) + ".json"));
      return;
    }
    engine::log::Info("No localisation table for language '{}'; using English", language_);
    language_ = kEnglish;
  }
  // Here texts_ is the English table itself, so english_ stays empty and a miss goes straight to
  // the key.
  texts_ = ReadTable(folder / (std::string(kEnglish) + ".json"));
}

std::string LocalisationTable::Get(std::string_view key) {
  if (auto it = texts_.find(key); it != texts_.end()) return it->second;
  const bool first = reported_.emplace(key).second;
  if (auto it = english_.find(key); it != english_.end()) {
    if (first)
      engine::log::Warn("Localisation key '{}' has no '{}' text; showing the English one", key, language_);
    return it->second;
  }
  if (first) engine::log::Warn("Localisation key '{}' is missing; showing the key", key);
  return std::string(key);
}

// Unlike Get, this neither logs nor marks the key as reported.
bool LocalisationTable::Has(std::string_view key) const {
  return texts_.find(key) != texts_.end() || english_.find(key) != english_.end();
}

}  // namespace game
