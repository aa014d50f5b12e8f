#pragma once
// The pieces every vacuum shares, in model space at scale 1: y = 0 is the floor, the head looks
// along +z and the body's +z points away from the head. Themes start from these and add the
// shapes that name them.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "modelkit/model.h"

namespace vacuum_models {

/// A head model and where the hose leaves it.
struct HeadModel {
  modelkit::Model model;  ///< the parts
  glm::vec3 hoseAttach;   ///< on its back (-z)
};

/// A body (canister) model with its attach points.
struct BodyModel {
  modelkit::Model model;  ///< the parts
  glm::vec3 hoseAttach;   ///< on its -z side, towards the head
  glm::vec3 wireAttach;   ///< on its +z side, where the cord leaves
  glm::vec3 crown;        ///< the crown's base, on top
};

/// An ellipsoid shell: the round main shape of a head or body.
struct Shell {
  glm::vec3 center;  ///< its centre
  glm::vec3 size;    ///< its three diameters

  /// The shell as a part.
  modelkit::Part Part(modelkit::Rgb color) const;
  /// The height of the shell's top surface above (x, z); its centre height outside it.
  float TopAt(float x, float z) const;
  /// The front (+z) surface point at (x, y); the centre's z outside it.
  glm::vec3 FrontAt(float x, float y) const;
  /// A band around the shell at depth `z`: a thin ellipsoid just proud of the surface.
  modelkit::Part BandAt(float z, float thickness, modelkit::Rgb color) const;
  /// A level ring around the shell at height `y`, just proud of the surface.
  modelkit::Part RingAt(float y, float thickness, modelkit::Rgb color) const;
};

/// The round head shell most themes use.
inline constexpr Shell kHeadShell{{0.0f, 0.32f, -0.06f}, {0.84f, 0.64f, 0.80f}};
/// The lying canister most bodies use (an ellipsoid a little longer than wide).
inline constexpr Shell kBodyShell{{0.0f, 0.33f, 0.0f}, {0.66f, 0.58f, 0.78f}};

/// The wide, low nozzle at the head's front, with a lip across its top front edge.
void AddNozzle(modelkit::Model& head, modelkit::Rgb nozzle, modelkit::Rgb lip);
/// The flat bumper ring around the head's foot.
void AddBumper(modelkit::Model& head, modelkit::Rgb color);
/// A pair of eyes (the right one at `right`, x > 0) with pupils looking forward and a little up.
void AddEyes(modelkit::Model& head, glm::vec3 right, float diameter, modelkit::Rgb white, modelkit::Rgb pupil,
             glm::vec3 pupilSize);
/// Eyes placed on the round head shell at height `y`, `spread` from the middle.
void AddShellEyes(modelkit::Model& head, float spread, float y, float diameter, modelkit::Rgb pupil);
/// The hose socket at the head's back; returns the hose attach point.
glm::vec3 AddHeadSocket(modelkit::Model& head, modelkit::Rgb color, float y = 0.24f);

/// The two wheels of a canister.
void AddWheels(modelkit::Model& body, modelkit::Rgb color);
/// The hose socket (-z) and the cord outlet (+z) of a canister; fills the body's attach points.
void AddBodySockets(BodyModel& body, modelkit::Rgb socket, float hoseY = 0.34f);

}  // namespace vacuum_models
