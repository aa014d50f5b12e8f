#pragma once
// A model as the generators build it: a list of coloured primitives in the engine's model
// format (unit box, plane 1 x 1, cylinder and cone of diameter 1 and height 1, sphere of
// diameter 1, capsule of diameter 1 and height 2, all centred on the origin).
//
// The helpers take sizes, not scales: Box({0, 0.5, 0}, {1, 1, 1}, colour) is a unit cube
// standing on the floor. Rotations are Euler degrees applied Z, then X, then Y, as the engine
// reads them; mirroring and turning about the vertical axis keep them in that form.

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "modelkit/color.h"

namespace modelkit {

/// The primitive a part is made of.
enum class Shape { Box, Plane, Cylinder, Cone, Sphere, Capsule };

/// The data name of a shape in model files ("box", "cylinder", ...).
std::string_view ShapeName(Shape shape);

/// One coloured primitive of a model.
struct Part {
  Shape shape = Shape::Box;  ///< which primitive
  glm::vec3 position{0.0f};  ///< its centre in the model
  glm::vec3 rotation{0.0f};  ///< Euler degrees (Z, then X, then Y)
  glm::vec3 scale{1.0f};     ///< the primitive's scale, applied before the turn
  Rgb color;                 ///< its colour

  /// The same part turned by `degrees` (Euler), replacing its rotation.
  Part Turned(glm::vec3 degrees) const;
  /// The same part moved by `offset`.
  Part Moved(glm::vec3 offset) const;
  /// The same part with another scale (a flattened cone for a fin).
  Part Scaled(glm::vec3 scale) const;
  /// The same part in another colour.
  Part Colored(Rgb color) const;
};

/// A box of `size` centred at `center`.
Part Box(glm::vec3 center, glm::vec3 size, Rgb color);
/// A box from its lowest to its highest corner.
Part BoxBetween(glm::vec3 lowest, glm::vec3 highest, Rgb color);
/// An upright cylinder of `diameter` and `height` centred at `center`.
Part Cylinder(glm::vec3 center, float diameter, float height, Rgb color);
/// An upright cone (apex up) of base `diameter` and `height` centred at `center`.
Part Cone(glm::vec3 center, float diameter, float height, Rgb color);
/// A sphere, or an ellipsoid of the three diameters `size`, centred at `center`.
Part Sphere(glm::vec3 center, glm::vec3 size, Rgb color);
/// A sphere of one diameter.
Part Ball(glm::vec3 center, float diameter, Rgb color);
/// An upright capsule of `diameter` and total `length` (ends included) centred at `center`.
Part Capsule(glm::vec3 center, float diameter, float length, Rgb color);
/// A flat rectangle facing up, `size` on x and z, at `center`.
Part Plane(glm::vec3 center, float sizeX, float sizeZ, Rgb color);

/// The horizontal axis a mirror flips.
enum class Axis { X, Z };

/// The part mirrored across the plane through the origin normal to `axis` (x -> -x for X).
Part Mirrored(const Part& part, Axis axis);
/// The part turned by `degrees` about the vertical axis through the origin.
Part TurnedAboutY(const Part& part, float degrees);

/// An axis-aligned box around parts.
struct Extent {
  glm::vec3 min{0.0f};  ///< lowest corner
  glm::vec3 max{0.0f};  ///< highest corner
};

/// A list of parts with helpers to place whole groups of them.
class Model {
 public:
  /// Adds one part; returns the model for chaining.
  Model& Add(const Part& part);
  /// Adds a part and its mirror across the x = 0 plane (a pair of ears, eyes, wheels).
  Model& AddPair(const Part& part);
  /// Adds every part of `other`, moved by `offset`, turned by `yawDegrees` about the vertical
  /// axis and scaled by `scale` about the origin first (a prop placed in a room).
  Model& Append(const Model& other, glm::vec3 offset = glm::vec3(0.0f), float yawDegrees = 0.0f,
                float scale = 1.0f);

  const std::vector<Part>& parts() const { return parts_; }
  std::size_t size() const { return parts_.size(); }

  /// A box holding every part (each part's turned unit box; rounds are rounded up to it).
  Extent extent() const;

 private:
  std::vector<Part> parts_;
};

}  // namespace modelkit
