/*
 * Assembles the model file text by hand, keeping the parts in the order the model holds them.
 */
#include "modelkit/model_json.h"

#include "modelkit/json_text.h"

namespace modelkit {
namespace {

std::string PartLine(const Part& part) {
  std::string line =
      "{\"shape\": " + Quote(ShapeName(part.shape)) + ", \"position\": " + FormatVec3(part.position);
  // Compared after rounding, so a turn that rounds away is not written as [0, 0, 0].
  if (FormatVec3(part.rotation) != "[0, 0, 0]") line += ", \"rotation\": " + FormatVec3(part.rotation);
  // The scale is also compared as rounded text: 1.0004 prints as 1 and is left out.
  if (FormatVec3(part.scale) != "[1, 1, 1]") line += ", \"scale\": " + FormatVec3(part.scale);
  line += ", \"color\": " + Quote(ToHex(part.color)) + "}";
  return line;
}

}  // namespace

std::string ModelToJson(const Model& model, std::string_view about) {
  std::string text = "{\n";
  if (!about.empty()) text += "  \"about\": " + Quote(about) + ",\n";
  text += "  \"parts\": [\n";
  const auto& parts = model.parts();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // JSON allows no comma after the last element. A model without parts skips the loop and yields
    // an empty list.
    text += "    " + PartLine(parts[i]) + (i + 1 < parts.size() ? ",\n" : "\n");
  }
  text += "  ]\n}\n";
  return text;
}

}  // namespace modelkit
