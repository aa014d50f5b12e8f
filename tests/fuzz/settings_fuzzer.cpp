// The tunable settings document, as received from the settings service or read from the
// shipped file. The tree read from any document must write out a document that reads back
// to the same tree.

#include "fuzz_input.h"
#include "game/settings/project_game_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const auto document = fuzz::ParseJson(fuzz::AsText(data, size));
  if (!document) return 0;
  const auto settings = game::ProjectGameSettings::FromJson(*document);
  const nlohmann::json written = settings->ToJson();
  const auto again = game::ProjectGameSettings::FromJson(written);
  FUZZ_REQUIRE(again->ToJson() == written);
  return 0;
}
