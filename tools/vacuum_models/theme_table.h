/*
 * Declares a head builder and a body builder for each theme. All heads share one signature and all
 * bodies another, which lets themes.cpp keep them in a table of plain function pointers. Each
 * builder gets the whole look and returns its model by value. A new theme needs its pair declared
 * here and a row in that table before a look can select it by name.
 */
#pragma once
// The builders of each theme's head (heads.cpp) and body (bodies.cpp), gathered by themes.cpp.

#include "vacuum_models/looks.h"
#include "vacuum_models/vacuum_parts.h"

namespace vacuum_models {

// This pair also serves looks whose theme name is unknown, so it must not rely on the theme being
// "classic".
HeadModel ClassicHead(const Look& look);
BodyModel ClassicBody(const Look& look);
HeadModel CatHead(const Look& look);
BodyModel CatBody(const Look& look);
HeadModel RobotHead(const Look& look);
BodyModel RobotBody(const Look& look);
HeadModel DragonHead(const Look& look);
BodyModel DragonBody(const Look& look);
HeadModel RocketHead(const Look& look);
BodyModel RocketBody(const Look& look);
HeadModel SharkHead(const Look& look);
BodyModel SharkBody(const Look& look);
HeadModel BeeHead(const Look& look);
BodyModel BeeBody(const Look& look);
HeadModel FrogHead(const Look& look);
BodyModel FrogBody(const Look& look);
HeadModel PenguinHead(const Look& look);
BodyModel PenguinBody(const Look& look);
HeadModel UnicornHead(const Look& look);
BodyModel UnicornBody(const Look& look);
HeadModel PirateHead(const Look& look);
BodyModel PirateBody(const Look& look);
HeadModel ChefHead(const Look& look);
BodyModel ChefBody(const Look& look);
HeadModel GhostHead(const Look& look);
BodyModel GhostBody(const Look& look);
HeadModel DinoHead(const Look& look);
BodyModel DinoBody(const Look& look);
HeadModel AlienHead(const Look& look);
BodyModel AlienBody(const Look& look);
HeadModel BunnyHead(const Look& look);
BodyModel BunnyBody(const Look& look);
HeadModel KingHead(const Look& look);
BodyModel KingBody(const Look& look);

}  // namespace vacuum_models
