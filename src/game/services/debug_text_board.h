#pragma once
// DebugTextBoard: short-lived texts at world positions, for map tools and debugging. Entries
// expire on game time; the debug panel draws the live ones over the scene while debugging is on.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

class DebugTextBoard final : public engine::Behaviour {
 public:
  /// One text on the board.
  struct Debug2String {
    glm::vec3 pos{0.0f};
    std::string text;
    std::optional<glm::vec4> color;  ///< none shows as green
    float eraseTime = 0.0f;          ///< game time after which the entry expires
  };

  static constexpr glm::vec4 kDefaultColor{0.0f, 1.0f, 0.0f, 1.0f};

  std::vector<Debug2String> Strings;

  /// The board of the current world: the existing one, else one found in the scene, else a
  /// new one on an object named "DeleteMeLater". nullptr only when there is no world.
  static DebugTextBoard* instance();
  /// The board when there already is one (for drawing: looking never creates one).
  static DebugTextBoard* existing();
  /// Adds a text until `duration` game seconds from now, then drops every expired entry.
  static void DrawText(const glm::vec3& pos, const std::string& text, std::optional<glm::vec4> color,
                       float duration);
  /// The entries not yet expired at game time `now`.
  std::vector<const Debug2String*> Live(float now) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline DebugTextBoard* current_ = nullptr;
};

}  // namespace game
