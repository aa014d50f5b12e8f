#pragma once
// Every file of the vacuum models: per skin <Name>.head.json and <Name>.body.json, the shared
// crown.json and plug.json, and rig.json with the attach points the vacuum prefab uses.

#include <vector>

#include "modelkit/output.h"
#include "vacuum_models/looks.h"

namespace vacuum_models {

/// The files for these looks, in a fixed order, paths relative to the models folder.
std::vector<modelkit::GeneratedFile> GenerateVacuumSet(const std::vector<Look>& looks);

}  // namespace vacuum_models
