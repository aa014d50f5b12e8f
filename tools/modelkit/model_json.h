#pragma once
// Writes a model in the engine's model file format, one part per line, in a fixed layout:
//   {"parts": [
//     {"shape": "box", "position": [0, 0.5, 0], "scale": [1, 1, 1], "color": "#FF6B6B"},
//     ...
//   ]}
// A rotation of zero and a scale of one are left out (the engine's defaults).

#include <string>
#include <string_view>

#include "modelkit/model.h"

namespace modelkit {

/// The model file text; `about` (when not empty) becomes an "about" line before the parts.
std::string ModelToJson(const Model& model, std::string_view about = {});

}  // namespace modelkit
