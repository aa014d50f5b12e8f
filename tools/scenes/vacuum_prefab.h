#pragma once
// The vacuum templates: the human player's ("Vacuum") and a rival's ("RivalVacuum"). Both carry
// every skin's head and body models, switched by name, the hose segments, the suction area and
// the mouth, the floating HUD and the growth ring.

#include <string>
#include <vector>

#include "scene_json.h"

namespace scenes {

/// Where the hose and wire meet a skin's models, in each model's own space (see the models' rig).
struct VacuumRig {
  Json headHoseAttach = V3(0, 0.35, -0.42);
  Json bodyHoseAttach = V3(0, 0.5, -0.38);
  Json bodyWireAttach = V3(0, 0.18, 0.42);
  Json crown = V3(0, 0.9, 0);
};

struct VacuumSkin {
  std::string name;
  VacuumRig rig;
};

/// The template of a vacuum wearing any of `skins`; `rival` makes it an AI player's.
Json VacuumPrefab(const std::vector<VacuumSkin>& skins, const Json& plugWireAttach, bool rival);

}  // namespace scenes
