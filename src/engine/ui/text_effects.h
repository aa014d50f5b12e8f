#pragma once
// Shadow and Outline: copies of a graphic's triangles in the effect colour, drawn beneath it:
// one copy moved by effectDistance (Shadow), or four at the corners of that offset (Outline).
// The scene names the shadow "UIShadow", since the game's blob shadow is "Shadow".

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/graphic.h"

namespace engine {

class Shadow : public MeshEffect {
 public:
  glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};  ///< colour of the copies
  glm::vec2 effectDistance{1.0f, -1.0f};          ///< offset in canvas units
  bool useGraphicAlpha = true;                    ///< the copies fade with the graphic

  void Reflect(FieldVisitor& v) override;
  void ModifyMesh(std::vector<UIVertex>& triangles) const override;

 protected:
  /// Appends a copy of `source` moved by `offset`, in the effect colour.
  void AppendCopy(std::vector<UIVertex>& copies, const std::vector<UIVertex>& source, glm::vec2 offset) const;
};

class Outline final : public Shadow {
 public:
  void ModifyMesh(std::vector<UIVertex>& triangles) const override;
};

}  // namespace engine
