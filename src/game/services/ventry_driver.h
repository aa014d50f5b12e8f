#pragma once
// VentryDriver: the persistent component that advances LocalVentry once per frame. It lives on
// the "Ventry" object of the scene that survives scene loads; LocalVentry creates it.

#include "engine/core/component.h"

namespace game {

class LocalVentry;

class VentryDriver final : public engine::Behaviour {
 public:
  /// The layer this driver advances; nullptr once that layer is gone.
  LocalVentry* owner = nullptr;

  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
