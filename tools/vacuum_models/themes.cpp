/*
 * Maps a theme name to its two builder functions through one constant table. BuildHead and
 * BuildBody look the row up separately, with the same fallback, so a look's head and body come
 * from the same theme.
 */
#include "vacuum_models/themes.h"

#include <array>

#include "vacuum_models/theme_table.h"

namespace vacuum_models {
namespace {

struct Theme {
  std::string_view name;
  HeadModel (*head)(const Look&);
  BodyModel (*body)(const Look&);
};

// The classic row must stay first because Find falls back to it. The array size must match the
// rows: a larger number would leave rows with null builders.
constexpr std::array<Theme, 17> kThemes{{
    {"classic", ClassicHead, ClassicBody},
    {"cat", CatHead, CatBody},
    {"robot", RobotHead, RobotBody},
    {"dragon", DragonHead, DragonBody},
    {"rocket", RocketHead, RocketBody},
    {"shark", SharkHead, SharkBody},
    {"bee", BeeHead, BeeBody},
    {"frog", FrogHead, FrogBody},
    {"penguin", PenguinHead, PenguinBody},
    {"unicorn", UnicornHead, UnicornBody},
    {"pirate", PirateHead, PirateBody},
    {"chef", ChefHead, ChefBody},
    {"ghost", GhostHead, GhostBody},
    {"dino", DinoHead, DinoBody},
    {"alien", AlienHead, AlienBody},
    {"bunny", BunnyHead, BunnyBody},
    {"king", KingHead, KingBody},
}};

// The match is exact, so "Cat" gets the classic row.
const Theme& Find(std::string_view name) {
  for (const Theme& theme : kThemes) {
    if (theme.name == name) return theme;
  }
  return kThemes.front();
}

}  // namespace

HeadModel BuildHead(const Look& look) {
  return Find(look.theme).head(look);
}

BodyModel BuildBody(const Look& look) {
  return Find(look.theme).body(look);
}

// Searches by itself because Find returns the classic row for both "classic" and an unknown name.
bool IsKnownTheme(std::string_view theme) {
  for (const Theme& entry : kThemes) {
    if (entry.name == theme) return true;
  }
  return false;
}

std::vector<std::string_view> KnownThemes() {
  std::vector<std::string_view> names;
  for (const Theme& theme : kThemes) names.push_back(theme.name);
  return names;
}

}  // namespace vacuum_models
