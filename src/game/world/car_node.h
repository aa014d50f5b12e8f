#pragma once
// CarNode: one node of a road path; cars drive from a node to the first of its links.

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class CarNode : public engine::Behaviour {
 public:
  glm::vec4 pathColor{1.0f, 0.92f, 0.016f, 1.0f};  ///< colour of the links in the map tools
  std::vector<engine::Ref<CarNode>> links;         ///< successors; cars always take the first
  bool visited = false;                            ///< marker of the placement walk

  /// The first link, or nullptr.
  CarNode* next() const { return links.empty() ? nullptr : links.front().Get(); }

  void Reflect(engine::FieldVisitor& v) override {
    v.Field("pathColor", pathColor);
    v.Field("links", links);
    v.Field("visited", visited);
  }
};

}  // namespace game
