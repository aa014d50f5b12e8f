/*
 * Supplies the shapes that theme builders combine into heads and bodies. The Shell methods solve
 * the ellipsoid equation, so that details can be placed on a curved surface instead of at guessed
 * positions. The Add functions append parts to a model the caller owns, and the socket functions
 * also report where the hose or cord attaches, so part and attach point move together.
 */
#include "vacuum_models/vacuum_parts.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "modelkit/palette.h"

namespace vacuum_models {

using modelkit::Rgb;
namespace palette = modelkit::palette;

modelkit::Part Shell::Part(Rgb color) const {
  return modelkit::Sphere(center, size, color);
}

// Offsets are scaled so that 1 is the shell's edge. For kHeadShell at x = 0.21 and z = -0.06, dx
// is 0.5, inside is 0.75 and the top is 0.32 + 0.32 * 0.866, about 0.597.
float Shell::TopAt(float x, float z) const {
  const float dx = 2.0f * (x - center.x) / size.x, dz = 2.0f * (z - center.z) / size.z;
  const float inside = 1.0f - dx * dx - dz * dz;
  return inside > 0.0f ? center.y + 0.5f * size.y * std::sqrt(inside) : center.y;
}

glm::vec3 Shell::FrontAt(float x, float y) const {
  const float dx = 2.0f * (x - center.x) / size.x, dy = 2.0f * (y - center.y) / size.y;
  const float inside = 1.0f - dx * dx - dy * dy;
  return {x, y, inside > 0.0f ? center.z + 0.5f * size.z * std::sqrt(inside) : center.z};
}

// The cross-section at `z` is the full size times factor, plus 0.05 to stand proud. On
// kHeadShell's middle the height would be 0.69, but it is capped at 0.64, which puts the band's
// lowest point at y = 0.
modelkit::Part Shell::BandAt(float z, float thickness, Rgb color) const {
  const float dz = 2.0f * (z - center.z) / size.z;
  const float factor = std::sqrt(std::max(0.0f, 1.0f - dz * dz));
  // Never below the floor.
  const float height = std::min(size.y * factor + 0.05f, 2.0f * center.y);
  const glm::vec3 bandSize{size.x * factor + 0.05f, height, thickness};
  return modelkit::Sphere({center.x, center.y, z}, bandSize, color);
}

modelkit::Part Shell::RingAt(float y, float thickness, Rgb color) const {
  const float dy = 2.0f * (y - center.y) / size.y;
  // Clamping at zero keeps the square root from giving NaN when `y` lies above or below the shell;
  // the ring then shrinks to 0.05 across.
  const float factor = std::sqrt(std::max(0.0f, 1.0f - dy * dy));
  const glm::vec3 ringSize{size.x * factor + 0.05f, thickness, size.z * factor + 0.05f};
  return modelkit::Sphere({center.x, y, center.z}, ringSize, color);
}

void AddNozzle(modelkit::Model& head, Rgb nozzle, Rgb lip) {
  head.Add(modelkit::Box({0.0f, 0.08f, 0.33f}, {0.78f, 0.16f, 0.32f}, nozzle));
  head.Add(modelkit::Box({0.0f, 0.17f, 0.45f}, {0.8f, 0.05f, 0.09f}, lip));
}

void AddBumper(modelkit::Model& head, Rgb color) {
  head.Add(modelkit::Sphere({0.0f, 0.08f, -0.06f}, {0.92f, 0.16f, 0.86f}, color));
}

void AddEyes(modelkit::Model& head, glm::vec3 right, float diameter, Rgb white, Rgb pupil,
             glm::vec3 pupilSize) {
  // Forward and a little up: the camera looks down at 45 degrees.
  const glm::vec3 gaze = glm::normalize(glm::vec3(0.0f, 0.45f, 1.0f));
  head.AddPair(modelkit::Ball(right, diameter, white));
  // The pupil's centre sits just inside the white's surface, by 0.3 of the pupil's depth, so it is
  // partly sunk and cannot float free.
  head.AddPair(modelkit::Sphere(right + gaze * (diameter * 0.5f - pupilSize.z * 0.3f), pupilSize, pupil));
}

void AddShellEyes(modelkit::Model& head, float spread, float y, float diameter, Rgb pupil) {
  const glm::vec3 surface = kHeadShell.FrontAt(spread, y);
  const float pupilDiameter = diameter * 0.5f;
  // Moving the centre back by 0.2 of the diameter sinks the eye into the head, leaving about 0.3
  // of it in front of the surface point.
  AddEyes(head, surface - glm::vec3(0.0f, 0.0f, diameter * 0.2f), diameter, palette::snow, pupil,
          glm::vec3(pupilDiameter, pupilDiameter, pupilDiameter * 0.6f));
}

// The cylinder is turned to lie along z. Its centre at -0.43 less half its length of 0.12 gives
// the outer end, -0.49, which is returned as the attach point.
glm::vec3 AddHeadSocket(modelkit::Model& head, Rgb color, float y) {
  head.Add(modelkit::Cylinder({0.0f, y, -0.43f}, 0.2f, 0.12f, color).Turned({90.0f, 0.0f, 0.0f}));
  return {0.0f, y, -0.49f};
}

void AddWheels(modelkit::Model& body, Rgb color) {
  body.AddPair(modelkit::Cylinder({0.34f, 0.17f, -0.1f}, 0.34f, 0.1f, color).Turned({0.0f, 0.0f, 90.0f}));
}

// Both attach points are the outer ends of their cylinders: -0.38 - 0.05 = -0.43 and 0.38 + 0.04 =
// 0.42. The crown point is not set here and stays the theme builder's job.
void AddBodySockets(BodyModel& body, Rgb socket, float hoseY) {
  body.model.Add(modelkit::Cylinder({0.0f, hoseY, -0.38f}, 0.22f, 0.1f, socket).Turned({90.0f, 0.0f, 0.0f}));
  body.model.Add(
      modelkit::Cylinder({0.0f, 0.13f, 0.38f}, 0.1f, 0.08f, palette::steel).Turned({90.0f, 0.0f, 0.0f}));
  body.hoseAttach = {0.0f, hoseY, -0.43f};
  body.wireAttach = {0.0f, 0.13f, 0.42f};
}

}  // namespace vacuum_models
