#pragma once
// The head and body of each look theme ("classic", "cat", "robot", ...). Each theme changes the
// head's shape, not only its colour, and echoes the theme on the body.

#include <string_view>
#include <vector>

#include "vacuum_models/looks.h"
#include "vacuum_models/vacuum_parts.h"

namespace vacuum_models {

/// The head of a look; an unknown theme builds the classic head.
HeadModel BuildHead(const Look& look);
/// The body (canister) of a look; an unknown theme builds the classic body.
BodyModel BuildBody(const Look& look);
/// True when the theme has its own models.
bool IsKnownTheme(std::string_view theme);
/// Every theme with its own models.
std::vector<std::string_view> KnownThemes();

}  // namespace vacuum_models
