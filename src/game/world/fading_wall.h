#pragma once
// FadingWall: a wall that turns see-through while it stands between the camera and the human
// player. Every 0.3 game seconds two rays from the player toward the camera test whether they
// meet the wall; while it hides the player its alpha blends down to `minAlpha` with the fade
// shader, and once it stops hiding it blends back to 1 and gets its normal shader again.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class FadingWall : public engine::Behaviour {
 public:
  /// Game seconds between two view tests.
  static constexpr double kViewTestSeconds = 0.3;
  /// Length of the view rays.
  static constexpr float kRayLength = 10.0f;
  /// Horizontal distance from the player toward the camera of the second ray's start.
  static constexpr float kSecondRayOffset = 2.0f;

  float fadeSpeed = 10.0f;                                  ///< blend speed
  std::string normalShader = "Lit";                         ///< shader of the opaque wall
  std::string fadeShader = "Transparent";                   ///< shader drawing the wall with transparency
  engine::Ref<engine::SceneObject> fullWall;                ///< the wall model that fades; layer 12
  float minAlpha = 0.5f;                                    ///< opacity of a fully faded wall
  float alpha = 1.0f;                                       ///< current opacity
  bool fading = false;                                      ///< fading out (true) or back in (false)
  std::vector<engine::Ref<engine::MeshRenderer>> fullMats;  ///< the wall's own material holders
  double lastRayCast = 0.0;                                 ///< game time of the last view test

  /// Starts fading out from full opacity with the fade shader.
  void Fade();
  /// Lets the wall blend back in; `instant` also restores the normal shader now.
  void UnFade(bool instant);
  /// The authoring command "Find wall from breakable": the breakable's intact model on this object.
  void AutoFillHouse();

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

 private:
  bool HidesPlayer() const;
  void SetAlphaOfAll(float a);
  void SetShaderOfAll(const std::string& shader);
};

}  // namespace game
