/*
 * Turns Bullet's drawing callbacks into DebugLine entries in a borrowed list, which
 * PhysicsWorld::DebugLines sets before drawing and resets to null afterwards.
 */
#include "engine/physics/debug_line_collector.h"

#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"

namespace engine::physics::detail {

void DebugLineCollector::drawLine(const btVector3& from, const btVector3& to, const btVector3& color) {
  if (out_) out_->push_back(DebugLine{ToGlm(from), ToGlm(to), ToGlm(color)});
}

void DebugLineCollector::drawContactPoint(const btVector3& point, const btVector3& normal, btScalar distance,
                                          int /*lifeTime*/, const btVector3& color) {
  // The length is the contact distance, so a penetrating contact, whose distance is negative,
  // points against the normal.
  drawLine(point, point + normal * distance, color);
}

void DebugLineCollector::reportErrorWarning(const char* warning) {
  log::Warn("Physics debug draw: {}", warning);
}

void DebugLineCollector::draw3dText(const btVector3& /*location*/, const char* /*text*/) {}

}  // namespace engine::physics::detail
