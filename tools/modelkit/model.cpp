/*
 * Builds coloured parts from sizes, mirrors and turns them, and gathers them in a Model that can
 * measure its bounds. The shape helpers convert sizes into scales of the unit primitives. Mirrored
 * and TurnedAboutY return changed copies, which AddPair and Append store. The list is flat, so an
 * appended model keeps no link to its source. The extent is worked out from the stored parts on
 * each call, using the same rotation order that mirroring and turning depend on.
 */
#include "modelkit/model.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <limits>

namespace modelkit {
namespace {

// Z first, then X, then Y: the engine's reading of Euler degrees.
glm::mat4 RotationMatrix(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // glm::rotate multiplies on the right, so the last call, about z, acts on a point first.
  glm::mat4 m(1.0f);
  m = glm::rotate(m, r.y, glm::vec3(0, 1, 0));
  m = glm::rotate(m, r.x, glm::vec3(1, 0, 0));
  m = glm::rotate(m, r.z, glm::vec3(0, 0, 1));
  return m;
}

// Half the size of the unit primitive along each axis before scaling.
glm::vec3 UnitHalfSize(Shape shape) {
  switch (shape) {
    case Shape::Plane:
      return {0.5f, 0.0f, 0.5f};
    case Shape::Capsule:
      return {0.5f, 1.0f, 0.5f};
    default:
      return {0.5f, 0.5f, 0.5f};
  }
}

}  // namespace

std::string_view ShapeName(Shape shape) {
  switch (shape) {
    case Shape::Box:
      return "box";
    case Shape::Plane:
      return "plane";
    case Shape::Cylinder:
      return "cylinder";
    case Shape::Cone:
      return "cone";
    case Shape::Sphere:
      return "sphere";
    case Shape::Capsule:
      return "capsule";
  }
  // Reached only by a value outside the enum, as each enumerator returns above.
  return "box";
}

Part Part::Turned(glm::vec3 degrees) const {
  Part turned = *this;
  turned.rotation = degrees;
  return turned;
}

Part Part::Moved(glm::vec3 offset) const {
  Part moved = *this;
  moved.position += offset;
  return moved;
}

Part Part::Scaled(glm::vec3 newScale) const {
  Part rescaled = *this;
  rescaled.scale = newScale;
  return rescaled;
}

Part Part::Colored(Rgb newColor) const {
  Part recoloured = *this;
  recoloured.color = newColor;
  return recoloured;
}

Part Box(glm::vec3 center, glm::vec3 size, Rgb color) {
  return {Shape::Box, center, glm::vec3(0.0f), size, color};
}

Part BoxBetween(glm::vec3 lowest, glm::vec3 highest, Rgb color) {
  return Box((lowest + highest) * 0.5f, highest - lowest, color);
}

Part Cylinder(glm::vec3 center, float diameter, float height, Rgb color) {
  return {Shape::Cylinder, center, glm::vec3(0.0f), {diameter, height, diameter}, color};
}

Part Cone(glm::vec3 center, float diameter, float height, Rgb color) {
  return {Shape::Cone, center, glm::vec3(0.0f), {diameter, height, diameter}, color};
}

Part Sphere(glm::vec3 center, glm::vec3 size, Rgb color) {
  return {Shape::Sphere, center, glm::vec3(0.0f), size, color};
}

Part Ball(glm::vec3 center, float diameter, Rgb color) {
  return Sphere(center, glm::vec3(diameter), color);
}

Part Capsule(glm::vec3 center, float diameter, float length, Rgb color) {
  // The unit capsule is 2 long, so a total length of 3 needs a y scale of 1.5.
  return {Shape::Capsule, center, glm::vec3(0.0f), {diameter, length * 0.5f, diameter}, color};
}

Part Plane(glm::vec3 center, float sizeX, float sizeZ, Rgb color) {
  return {Shape::Plane, center, glm::vec3(0.0f), {sizeX, 1.0f, sizeZ}, color};
}

Part Mirrored(const Part& part, Axis axis) {
  // Conjugating R = Ry(a) Rx(b) Rz(c) by the mirror negates the angles about the two axes
  // lying in the mirror plane and keeps the one about its normal; the order stays. Every unit
  // primitive is symmetric across x = 0 and z = 0, so the mirrored part is the mirror image.
  Part mirrored = part;
  switch (axis) {
    case Axis::X:
      mirrored.position.x = -part.position.x;
      // The y and z axes lie in the x = 0 plane, so their angles flip: (10, 20, 30) becomes (10,
      // -20, -30).
      mirrored.rotation = {part.rotation.x, -part.rotation.y, -part.rotation.z};
      break;
    case Axis::Z:
      mirrored.position.z = -part.position.z;
      mirrored.rotation = {-part.rotation.x, -part.rotation.y, part.rotation.z};
      break;
  }
  for (float* angle : {&mirrored.rotation.x, &mirrored.rotation.y, &mirrored.rotation.z}) {
    // -0.0f compares equal to 0.0f, so the assignment turns it into positive zero.
    if (*angle == 0.0f) *angle = 0.0f;  // no "-0" in files
  }
  return mirrored;
}

Part TurnedAboutY(const Part& part, float degrees) {
  // A turn about the world's vertical axis comes first in Y-X-Z order, so it adds to the yaw.
  Part turned = part;
  const float r = glm::radians(degrees);
  const float c = std::cos(r), s = std::sin(r);
  // A positive turn carries +z towards +x: at 90 degrees (0, 0, 1) lands on (1, 0, 0).
  turned.position = {c * part.position.x + s * part.position.z, part.position.y,
                     -s * part.position.x + c * part.position.z};
  turned.rotation.y = part.rotation.y + degrees;
  return turned;
}

Model& Model::Add(const Part& part) {
  parts_.push_back(part);
  return *this;
}

Model& Model::AddPair(const Part& part) {
  parts_.push_back(part);
  // The mirror is stored even when the part is centred on x = 0, so a single central part belongs
  // in Add.
  parts_.push_back(Mirrored(part, Axis::X));
  return *this;
}

Model& Model::Append(const Model& other, glm::vec3 offset, float yawDegrees, float scale) {
  for (const Part& part : other.parts_) {
    Part placed = part;
    // Scale, turn, then offset, so the offset is neither scaled nor turned. With scale 2, yaw 90
    // and offset (5, 0, 0), a part at (0, 0, 1) goes to (0, 0, 2), (2, 0, 0) and finally (7, 0,
    // 0).
    placed.position *= scale;
    placed.scale *= scale;
    if (yawDegrees != 0.0f) placed = TurnedAboutY(placed, yawDegrees);
    placed.position += offset;
    parts_.push_back(placed);
  }
  return *this;
}

Extent Model::extent() const {
  // Without a part to shrink and grow them, the inverted start values below would be returned as
  // the box.
  if (parts_.empty()) return {};
  glm::vec3 lowest(std::numeric_limits<float>::max());
  // lowest() is the most negative float; min() is a tiny positive one and would be wrong for parts
  // entirely below zero.
  glm::vec3 highest(std::numeric_limits<float>::lowest());
  for (const Part& part : parts_) {
    const glm::mat4 placement =
        glm::translate(glm::mat4(1.0f), part.position) * RotationMatrix(part.rotation);
    // The scale goes into the corners, not the matrix, so it takes effect before the turn.
    const glm::vec3 half = UnitHalfSize(part.shape) * glm::abs(part.scale);
    // The bits of corner pick the signs on x, y and z: 5 (binary 101) is +x, -y, +z. A turned box
    // has its extremes at its corners, so eight points are enough. A unit box turned 45 degrees
    // about y reaches about 0.707 on x.
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                            corner & 4 ? half.z : -half.z};
      const glm::vec3 world = glm::vec3(placement * glm::vec4(local, 1.0f));
      lowest = glm::min(lowest, world);
      highest = glm::max(highest, world);
    }
  }
  return {lowest, highest};
}

}  // namespace modelkit
