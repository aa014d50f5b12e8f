#pragma once
// PlayerSkin: shows one skin on a vacuum. Every skin's head model and first-segment model are in
// the vacuum's object tree, named "Model - " + the skin's name, and are switched on and off by
// name; the hose's ends follow the shown models. Each frame it draws two lines: the hose from
// the first trailing segment to the head, and a thin wire through the three trailing segments,
// both thickening as the vacuum grows.
//
// Object tree: "Model/Head" holds the head models and "Model/Head/HoseAttachPoint"; the first
// segment holds "HoseAttachPoint", "WireAttachPoint" and per skin "Model - <name>" with its own
// "HoseAttachPoint" and "Crown"; the third segment holds "WireAttachPoint"; display models may
// carry a "Canvas/New" badge.

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "game/economy/hoover_character.h"

namespace engine {
class LineRenderer;
}

namespace game {

class BasePlayer;

class PlayerSkin : public engine::Behaviour {
 public:
  static constexpr float kHoseWidth = 0.15f;      ///< hose width before the first frame
  static constexpr float kWireWidth = 0.05f;      ///< wire width before the first frame
  static constexpr float kHosePerScale = 0.125f;  ///< settled hose width per unit of scale
  static constexpr float kWirePerScale = 0.025f;  ///< settled wire width per unit of scale

  engine::Ref<BasePlayer> ply;                  ///< the player on the same object; none on display models
  std::optional<HooverCharacter> skin;          ///< the skin shown
  engine::Ref<engine::LineRenderer> mainHose;   ///< the hose line, made at initialisation
  engine::Ref<engine::LineRenderer> trailWire;  ///< the wire line, made at initialisation
  engine::Material hoseMaterial{"Lines"};       ///< material of both lines
  engine::Ref<engine::SceneObject> hoseStart;   ///< hose end on the first trailing segment
  engine::Ref<engine::SceneObject> hoseEnd;     ///< hose end on the head
  engine::Ref<engine::SceneObject> wireStart;   ///< wire point on the first trailing segment
  engine::Ref<engine::SceneObject> wireMid;     ///< the second trailing segment itself
  engine::Ref<engine::SceneObject> wireEnd;     ///< wire point on the third trailing segment
  engine::Ref<engine::SceneObject> trailBone1, trailBone2, trailBone3;  ///< the trailing segments
  bool init = false;                                                    ///< initialisation done

  /// Shows the named skin; `forceInit` runs the one-time set-up first when it has not run.
  void SetSkin(const std::string& skinName, bool forceInit);

  /// The name of the skin last asked for ("" before any).
  const std::string& shownSkin() const { return shownSkin_; }

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void Initialise();
  engine::LineRenderer& MakeLine(const char* name, float width, int points);
  static engine::SceneObject* ShowOnly(engine::SceneObject* holder, const std::string& skinName);

  std::string shownSkin_;
};

}  // namespace game
