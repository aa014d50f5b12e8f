#pragma once
// DebugLineCollector: Bullet's debug drawer, writing each segment it is given into a list that
// the renderer draws later.

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/physics_types.h"

namespace engine::physics::detail {

class DebugLineCollector final : public btIDebugDraw {
 public:
  /// Where the next segments go; nullptr drops them.
  void SetOutput(std::vector<DebugLine>* out) { out_ = out; }

  /// Appends one segment.
  void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
  /// A contact point as a segment along its normal.
  void drawContactPoint(const btVector3& point, const btVector3& normal, btScalar distance, int lifeTime,
                        const btVector3& color) override;
  /// Bullet's drawing complaints go to the log.
  void reportErrorWarning(const char* warning) override;
  /// Text is not drawn.
  void draw3dText(const btVector3& location, const char* text) override;
  /// Bullet's btIDebugDraw::DebugDrawModes; wireframe by default.
  void setDebugMode(int mode) override { mode_ = mode; }
  /// The current mode.
  int getDebugMode() const override { return mode_; }

 private:
  std::vector<DebugLine>* out_ = nullptr;
  int mode_ = DBG_DrawWireframe;
};

}  // namespace engine::physics::detail
