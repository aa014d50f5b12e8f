#pragma once
// DebugPanel: a development panel that wipes the player's progress, unlocks every skin and
// sets the money to a typed whole number. Without a scene-set field it builds its own small
// panel (a keypad types into the money field) on an overlay canvas; the panel stays out of
// sight until debugging is switched on (`vacuvia --debug`), which also shows a corner button
// that opens and closes it and draws the DebugTextBoard labels at their world positions.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class DebugPanel final : public engine::Behaviour {
 public:
  static constexpr int kSortOrder = 900;  ///< over the game's canvases, under the services overlay
  static constexpr std::size_t kMaxFieldLength = 12;

  engine::Ref<engine::Text> moneyField;  ///< scene: the text typed into
  engine::Ref<engine::Text> statusText;  ///< scene: where the panel answers (bad input, done)

  /// Money 0 (announced), every upgrade back to level 0, every skin unlock withdrawn.
  void ResetAll();
  /// The player owns every skin.
  void UnlockAllSkins();
  /// Sets the money (announced) to the field's whole number; anything else changes nothing and
  /// says so on the panel.
  void SetMoney();

  /// Parses a 32-bit whole number with an optional sign, spaces around it allowed.
  static bool ParseWholeNumber(std::string_view text, std::int32_t& value);

  /// Switches debugging on for the panel of `world`: its button, its labels, the panel open.
  /// False when the scene holds no DebugPanel.
  static bool EnableIn(engine::World& world);
  void Enable();
  void SetOpen(bool open);
  bool isOpen() const;
  bool debugging() const { return debugging_; }

  /// The keypad: appends a character to the money field, or takes the last one off.
  void Type(char c);
  void Erase();

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Build();
  void Say(const std::string& text);
  void DrawLabels();

  bool debugging_ = false;
  engine::Ref<engine::SceneObject> canvas_;
  engine::Ref<engine::SceneObject> panel_;
  engine::Ref<engine::SceneObject> toggle_;
  engine::Ref<engine::SceneObject> labels_;
  std::vector<engine::Ref<engine::Text>> labelPool_;
};

}  // namespace game
