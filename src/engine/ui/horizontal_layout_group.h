#pragma once
// HorizontalLayoutGroup: lines up the active children of its object from left to right with
// their own widths and a gap, the row aligned in the group's own rect (rows of stars on a name
// tag, the carousel's page dots). It sets the children's anchors and positions in LateUpdate,
// again before each draw and hit test, and whenever Arrange is called.

#include "engine/core/component.h"
#include "engine/ui/text_layout.h"

namespace engine {

class HorizontalLayoutGroup final : public Behaviour {
 public:
  float spacing = 0.0f;                                  ///< gap between children, canvas units
  TextAnchor childAlignment = TextAnchor::MiddleCenter;  ///< where the row sits in the rect

  void Reflect(FieldVisitor& v) override;
  void LateUpdate() override;
  /// Places the children now.
  void Arrange();
};

}  // namespace engine
