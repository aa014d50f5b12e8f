#pragma once
// The UI tests' small world: a portrait screen, the UI's types registered, and helpers that
// make a canvas and elements placed by anchors.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register.h"
#include "engine/ui/ui_mesh_builder.h"
#include "support/test_world.h"

namespace ui_test {

/// Placement of one element in its parent, in canvas units.
struct Anchoring {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
};

class UIWorld : public testing_support::TestWorld {
 protected:
  UIWorld() {
    engine::ui::RegisterComponents();
    engine::Screen::SetSize({540, 960});
  }
  ~UIWorld() override { engine::Screen::Reset(); }

  /// An overlay canvas on a root object of its own.
  engine::Canvas& MakeCanvas(const std::string& name = "Canvas") {
    engine::SceneObject& object = world.CreateObject(name);
    object.AddComponent<engine::RectTransform>();
    return object.AddComponent<engine::Canvas>();
  }

  /// A child element of `parent` placed by `a`.
  engine::RectTransform& Element(engine::SceneObject& parent, const std::string& name,
                                 const Anchoring& a = {}) {
    engine::SceneObject& object = world.CreateObject(name, &parent);
    auto& rt = object.AddComponent<engine::RectTransform>();
    rt.anchorMin = a.anchorMin;
    rt.anchorMax = a.anchorMax;
    rt.pivot = a.pivot;
    rt.anchoredPosition = a.position;
    rt.sizeDelta = a.size;
    return rt;
  }
  engine::RectTransform& Element(engine::Component& parent, const std::string& name,
                                 const Anchoring& a = {}) {
    return Element(parent.sceneObject(), name, a);
  }

  /// The canvas's drawing for the current screen.
  engine::UIMesh Build(engine::Canvas& canvas) {
    return engine::UIMeshBuilder().BuildCanvas(canvas, engine::Screen::size());
  }
};

}  // namespace ui_test
