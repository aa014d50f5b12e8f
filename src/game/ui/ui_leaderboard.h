#pragma once
// UILeaderboard: the live ranking panel of the round HUD. It builds no rows: players ask it to
// refresh while they score and the panel stays as it is; its row template is hidden before the
// panel's first frame.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

class UILeaderboard : public engine::Behaviour {
 public:
  static inline UILeaderboard* instance = nullptr;

  engine::Ref<engine::SceneObject> listEntryTemplate;  ///< a row template under the panel

  /// Called while players score and when a map has loaded; leaves the panel unchanged.
  virtual void Refresh() {}

  void Reflect(engine::FieldVisitor& v) override { v.Field("listEntryTemplate", listEntryTemplate); }
  void Awake() override { instance = this; }
  void Start() override {
    if (listEntryTemplate) listEntryTemplate->SetActive(false);
  }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace game
