/*
 * Turns the JSON table of skins into one flat list of looks, checking each entry on the way. The
 * "player" array is read before the "ai" array, so the list keeps that order. The first structural
 * error prints where it is and ends the read with no list, so a caller never sees half a table.
 * Colours are milder: malformed text is an error, but a valid colour outside the palette is
 * swapped and reading goes on.
 */
#include "vacuum_models/looks.h"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "modelkit/palette.h"

namespace vacuum_models {
namespace {

bool ReadColor(const nlohmann::json& entry, const char* key, const std::string& where, modelkit::Rgb& out) {
  const auto it = entry.find(key);
  // A missing key, a value that is not a string and text that does not parse all end as an empty
  // optional, so one message covers the three.
  const auto color =
      it != entry.end() && it->is_string() ? modelkit::ParseHex(it->get<std::string>()) : std::nullopt;
  if (!color) {
    std::cerr << where << ": \"" << key << "\" must be \"#RRGGBB\"\n";
    return false;
  }
  out = *color;
  if (!modelkit::IsPaletteColor(out)) {
    out = modelkit::NearestPaletteColor(out);
    std::cerr << where << ": \"" << key << "\" is not a palette colour; using " << modelkit::ToHex(out)
              << "\n";
  }
  return true;
}

}  // namespace

std::optional<std::vector<Look>> ReadLooks(const std::filesystem::path& path) {
  std::ifstream in(path);
  // With exceptions turned off by the last argument, a file that cannot be opened or parsed gives
  // a discarded value, which the next check catches.
  const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    std::cerr << path.string() << ": not a JSON object\n";
    return std::nullopt;
  }
  std::vector<Look> looks;
  for (const char* group : {"player", "ai"}) {
    const auto list = document.find(group);
    if (list == document.end() || !list->is_array()) {
      std::cerr << path.string() << ": \"" << group << "\" must be an array\n";
      return std::nullopt;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
      const nlohmann::json& entry = (*list)[i];
      const std::string where = path.string() + "/" + group + "/" + std::to_string(i);
      Look look;
      if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
          !entry.contains("look") || !entry["look"].is_string()) {
        std::cerr << where << ": needs a \"name\" and a \"look\"\n";
        return std::nullopt;
      }
      look.name = entry["name"].get<std::string>();
      look.theme = entry["look"].get<std::string>();
      // The name becomes the start of a file name such as "<name>.head.json", so separators and
      // dots are refused: "a/b" would point into another folder.
      if (look.name.empty() || look.name.find_first_of("/\\.") != std::string::npos) {
        std::cerr << where << ": the name '" << look.name << "' cannot name a file\n";
        return std::nullopt;
      }
      if (!ReadColor(entry, "color", where, look.color) ||
          !ReadColor(entry, "hoseColor", where, look.hoseColor)) {
        return std::nullopt;
      }
      looks.push_back(std::move(look));
    }
  }
  return looks;
}

}  // namespace vacuum_models
