#pragma once
// AchievementBanner: the banner that tells the player an achievement has unlocked a skin,
// reached through `instance` (UIManager.ShowAchievementNotification hands it the message). A
// banner stays kShowSeconds, then leaves; banners that arrive meanwhile wait in line and follow
// one by one, so two unlocks in quick succession are both read, never drawn over each other.
// It runs on real time (the delayed-call scheduler), in the menu and in a round alike.

#include <deque>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class AchievementBanner final : public engine::Behaviour {
 public:
  static inline AchievementBanner* instance = nullptr;
  static constexpr float kShowSeconds = 2.5f;    ///< real seconds a banner stays in
  static constexpr float kLeaveSeconds = 0.35f;  ///< real seconds its leaving takes, before the next

  engine::Ref<engine::SceneObject>
      banner;                         ///< the banner; Animator states "Achievement-Appear", "-Disappear"
  engine::Ref<engine::Text> message;  ///< its text

  /// Shows `text` now, or after the banners already showing or waiting.
  void Show(const std::string& text);
  /// The text of an unlock message (as the skin catalogue localised it), with "{0}" replaced by
  /// the number of the skin whose unlock message it is (the most recently unlocked such skin).
  static std::string MessageText(const std::string& message);

  bool showing() const { return showing_; }
  std::size_t waiting() const { return queue_.size(); }
  const std::string& current() const { return current_; }

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowNext();
  void Leave();
  void Play(std::string_view state);

  std::deque<std::string> queue_;
  std::string current_;
  bool showing_ = false;
};

}  // namespace game
