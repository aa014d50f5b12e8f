/*
 * Builds shadow and outline effects by rewriting a triangle list: tinted, shifted copies go in
 * first and the untouched original last, so that it paints over them. Outline reuses Shadow's
 * fields and AppendCopy and differs only in the offsets it uses.
 */
#include "engine/ui/text_effects.h"

namespace engine {

void Shadow::Reflect(FieldVisitor& v) {
  v.Field("effectColor", effectColor);
  v.Field("effectDistance", effectDistance);
  v.Field("useGraphicAlpha", useGraphicAlpha);
}

void Shadow::AppendCopy(std::vector<UIVertex>& copies, const std::vector<UIVertex>& source,
                        glm::vec2 offset) const {
  for (const UIVertex& v : source) {
    UIVertex c = v;
    c.position += glm::vec3(offset, 0.0f);
    c.color = effectColor;
    // Fades with the source vertex: effect alpha 0.5 on a vertex at 0.5 gives 0.25.
    if (useGraphicAlpha) c.color.a *= v.color.a;
    copies.push_back(c);
  }
}

void Shadow::ModifyMesh(std::vector<UIVertex>& triangles) const {
  std::vector<UIVertex> result;
  result.reserve(triangles.size() * 2);
  AppendCopy(result, triangles, effectDistance);
  result.insert(result.end(), triangles.begin(), triangles.end());
  triangles.swap(result);
}

void Outline::ModifyMesh(std::vector<UIVertex>& triangles) const {
  std::vector<UIVertex> result;
  // Four copies plus the original: 6 vertices become 30.
  result.reserve(triangles.size() * 5);
  const glm::vec2 d = effectDistance;
  for (glm::vec2 offset :
       {glm::vec2(d.x, d.y), glm::vec2(d.x, -d.y), glm::vec2(-d.x, d.y), glm::vec2(-d.x, -d.y)}) {
    AppendCopy(result, triangles, offset);
  }
  result.insert(result.end(), triangles.begin(), triangles.end());
  triangles.swap(result);
}

}  // namespace engine
