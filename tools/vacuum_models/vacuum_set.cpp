/*
 * Builds the whole set of model files in memory; writing them is left to the caller. One pass over
 * the looks emits each skin's head and body file and, from the same two models, its entry for the
 * rig text, so attach points and shapes cannot drift apart. The shared crown and plug follow, and
 * the rig comes last because it needs every skin's entry and the plug's attach point. Two looks
 * give 2 * 2 + 3 = 7 files.
 */
#include "vacuum_models/vacuum_set.h"

#include "modelkit/json_text.h"
#include "modelkit/model_json.h"
#include "vacuum_models/shared_models.h"
#include "vacuum_models/themes.h"

namespace vacuum_models {
namespace {

using modelkit::FormatVec3;
using modelkit::Quote;

constexpr const char* kRigAbout =
    "Attach points in each model's own space (unit: the vacuum at scale 1; y = 0 is the floor). "
    "The head looks along +z and its hose leaves at its back; the body's +z points away from the head, "
    "the hose plugs in at its -z side and the cord leaves at +z; crown is the base of crown.json on the "
    "body; the plug's prongs point along +z, away from the cord.";

// Only the name needs quoting, as it is free text from the table; the keys are fixed. The entry
// has no trailing comma or newline, since only the caller knows whether another follows.
std::string RigEntry(const std::string& name, const HeadModel& head, const BodyModel& body) {
  return "    " + Quote(name) + ": {\"headHoseAttach\": " + FormatVec3(head.hoseAttach) +
         ", \"bodyHoseAttach\": " + FormatVec3(body.hoseAttach) +
         ", \"bodyWireAttach\": " + FormatVec3(body.wireAttach) + ", \"crown\": " + FormatVec3(body.crown) +
         "}";
}

}  // namespace

std::vector<modelkit::GeneratedFile> GenerateVacuumSet(const std::vector<Look>& looks) {
  std::vector<modelkit::GeneratedFile> files;
  std::string skins;
  for (std::size_t i = 0; i < looks.size(); ++i) {
    const Look& look = looks[i];
    const HeadModel head = BuildHead(look);
    const BodyModel body = BuildBody(look);
    files.push_back(
        {look.name + ".head.json",
         modelkit::ModelToJson(head.model, "Head of the " + look.name + " vacuum (" + look.theme + ").")});
    files.push_back(
        {look.name + ".body.json",
         modelkit::ModelToJson(body.model, "Body of the " + look.name + " vacuum (" + look.theme + ").")});
    // JSON allows no comma after the last entry, so that one gets a bare newline.
    skins += RigEntry(look.name, head, body) + (i + 1 < looks.size() ? ",\n" : "\n");
  }
  files.push_back(
      {"crown.json", modelkit::ModelToJson(BuildCrown(), "The round leader's crown, on top of a body.")});
  // Kept in a variable because its model goes into plug.json and its attach point into rig.json.
  const PlugModel plug = BuildPlug();
  files.push_back(
      {"plug.json", modelkit::ModelToJson(plug.model, "The plug at the end of every vacuum's cord.")});
  // With no looks, `skins` is empty and the text still forms a valid object with an empty "skins"
  // member.
  files.push_back({"rig.json", "{\n  \"about\": " + Quote(kRigAbout) + ",\n  \"skins\": {\n" + skins +
                                   "  },\n  \"plug\": {\"plugWireAttach\": " + FormatVec3(plug.wireAttach) +
                                   "}\n}\n"});
  return files;
}

}  // namespace vacuum_models
