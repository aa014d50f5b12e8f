#pragma once
// Shared pieces of the animation tests: stand-ins for the UI components the ready clips drive
// (by the type and field names the UI module uses), an event recorder, and a fixture with one
// animated object.

#include <gtest/gtest.h>

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/register.h"
#include "engine/core/component_types.h"
#include "support/test_world.h"

namespace anim_test {

class CanvasGroup : public engine::Behaviour {
 public:
  void Reflect(engine::FieldVisitor& v) override { v.Field("alpha", alpha); }
  float alpha = 1.0f;
};

class Image : public engine::Behaviour {
 public:
  void Reflect(engine::FieldVisitor& v) override {
    v.Field("color", color);
    v.Field("sprite", sprite);
  }
  glm::vec4 color{1.0f};
  std::string sprite;
};

/// Counts its disables, so a curve on "Image.enabled"-style fields can be seen to go through SetEnabled.
class Toggle : public engine::Behaviour {
 public:
  void Reflect(engine::FieldVisitor& v) override {
    v.Field("on", on);
    v.Field("count", count);
  }
  void OnDisable() override { ++disables; }
  bool on = false;
  int count = 0;
  int disables = 0;
};

/// Records each named operation it is called with, and the Animator's state time then.
class Recorder : public engine::Behaviour {
 public:
  struct Call {
    std::string operation;
    double stateTime;
  };
  void Reflect(engine::FieldVisitor& v) override {
    for (const char* name : {"AtStart", "A", "B", "C", "AtEnd", "Enter"}) {
      v.Action(name, [this, name] { calls.push_back({name, animator ? animator->stateTime() : -1.0}); });
    }
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Call& c : calls) names.push_back(c.operation);
    return names;
  }
  engine::Animator* animator = nullptr;
  std::vector<Call> calls;
};

inline void RegisterTestTypes() {
  engine::anim::RegisterComponents();
  auto& types = engine::ComponentTypes::Global();
  types.Register<CanvasGroup>("CanvasGroup");
  types.Register<Image>("Image");
  types.Register<Toggle>("Toggle");
  types.Register<Recorder>("Recorder");
}

/// A world with one object that carries a Recorder and then an Animator.
class AnimFixture : public testing_support::TestWorld {
 protected:
  AnimFixture() {
    RegisterTestTypes();
    recorder.animator = &animator;
  }

  /// A controller with one state per clip, named after its clip.
  static std::shared_ptr<engine::AnimatorController> OneStatePerClip(
      std::vector<std::shared_ptr<engine::AnimationClip>> clips) {
    auto controller = std::make_shared<engine::AnimatorController>("Test");
    for (auto& clip : clips) controller->AddState(clip->name(), clip);
    return controller;
  }

  engine::SceneObject& object = world.CreateObject("Panel");
  Recorder& recorder = object.AddComponent<Recorder>();
  engine::Animator& animator = object.AddComponent<engine::Animator>();
};

}  // namespace anim_test
