#pragma once
// LineRenderer: a polyline drawn as a flat ribbon turned to face the camera, for hoses and
// wires. Points are in world space, or in the object's local space when useWorldSpace is off.
// The width and colour blend from the start to the end along the line's length; the colour is
// also multiplied by the material's colour (so setting the material colour recolours the line).

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/enabled_set.h"
#include "engine/render/material.h"

namespace engine {

class LineRenderer final : public Behaviour {
 public:
  std::vector<glm::vec3> positions;  ///< the polyline's points
  bool useWorldSpace = true;         ///< false: points are in the object's local space
  float startWidth = 0.1f;           ///< width at the first point, in world units
  float endWidth = 0.1f;             ///< width at the last point
  glm::vec4 startColor{1.0f};        ///< colour at the first point
  glm::vec4 endColor{1.0f};          ///< colour at the last point
  Material material{"Lines"};        ///< this line's own material

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  ~LineRenderer() override;

  int positionCount() const { return static_cast<int>(positions.size()); }
  /// Resizes the point list (new points at the origin).
  void SetPositionCount(int count);
  /// Sets one point; an index out of range is ignored.
  void SetPosition(int index, const glm::vec3& position);
  glm::vec3 GetPosition(int index) const;  ///< the origin when out of range
  void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
  /// Sets both widths.
  void SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
  }
  /// The points in world space.
  std::vector<glm::vec3> WorldPositions() const;

 private:
  EnabledSlot slot_;
};

}  // namespace engine
