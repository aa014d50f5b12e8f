#pragma once
// SizeClassLabel: a small badge on the vacuum's growth ring that shows the vacuum's size class
// as a number, while the player has chosen to see it (ComfortSettings "showSizeClass"). The
// badge keeps to the side of the ring nearest the camera and turns so the number reads upright
// from there, however the vacuum is heading.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Graphic;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class BasePlayer;

class SizeClassLabel : public engine::Behaviour {
 public:
  float radius = 100.0f;                 ///< the badge's distance from the ring's centre, canvas units
  engine::Ref<engine::Text> number;      ///< the number's text
  engine::Ref<engine::Graphic> backing;  ///< the badge's disc behind the number (optional)

  /// Whether the badge is showing.
  bool visible() const { return visible_; }

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

 private:
  void Show(bool on);
  void FaceCamera();

  engine::Ref<BasePlayer> player_;
  int seenChanges_ = -1;
  int shownClass_ = -1;
  bool visible_ = false;
};

}  // namespace game
