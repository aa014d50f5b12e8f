// Localisation tables: the English table, then (after a NUL) the table of a second language,
// then the language asked for. Every key either table holds must give a text.

#include "fuzz_input.h"
#include "game/services/localisation_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const auto parts = fuzz::SplitAtNul(fuzz::AsText(data, size));
  fuzz::ClearScratch();
  const auto folder = fuzz::ScratchDir() / "localization";
  fuzz::WriteFile(folder / "en.json", parts[0]);
  if (parts.size() > 1) fuzz::WriteFile(folder / "de.json", parts[1]);
  const std::string_view option = parts.size() > 2 ? parts[2] : std::string_view("de");

  const std::string language = game::LocalisationTable::ChooseLanguage(option, "", "", "");
  // The chosen code becomes part of a file name: nothing but a short run of letters may pass.
  FUZZ_REQUIRE(language.size() >= 2 && language.size() <= 3);
  for (char c : language) FUZZ_REQUIRE(c >= 'a' && c <= 'z');

  game::LocalisationTable table;
  table.Load(folder, parts.size() > 1 ? "de" : language);
  const auto english = fuzz::ParseJson(parts[0]);
  const auto own = parts.size() > 1 ? fuzz::ParseJson(parts[1]) : std::nullopt;
  const bool ownInUse = table.language() != "en" && own && own->is_object();
  if (english && english->is_object()) {
    for (const auto& [key, value] : english->items()) {
      if (!value.is_string()) continue;
      std::string expected = value.get<std::string>();
      if (ownInUse) {
        if (auto it = own->find(key); it != own->end() && it->is_string()) expected = it->get<std::string>();
      }
      FUZZ_REQUIRE(table.Has(key) && table.Get(key) == expected);
    }
  }
  table.Get("");
  table.Get("NO_SUCH_KEY");
  return 0;
}
