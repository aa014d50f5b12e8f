/*
 * Ties the UI component classes to the names they are registered under in the global type table,
 * and gives a world its event and render systems. RegisterComponents changes only that shared
 * table, while AddSystems changes only the world it is given.
 */
#include "engine/ui/register.h"

#include "engine/core/component_types.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_effects.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_render_system.h"

namespace engine::ui {

void RegisterComponents() {
  auto& types = ComponentTypes::Global();
  types.Register<RectTransform>("RectTransform");
  types.Register<Canvas>("Canvas");
  types.Register<CanvasGroup>("CanvasGroup");
  types.Register<Image>("Image");
  types.Register<InvertedMaskedImage>("InvertedMaskedImage");
  types.Register<Text>("Text");
  // "Shadow" is the game's blob shadow under each vacuum.
  types.Register<Shadow>("UIShadow");
  types.Register<Outline>("Outline");
  types.Register<Mask>("Mask");
  types.Register<Button>("Button");
  types.Register<Toggle>("Toggle");
  types.Register<Slider>("Slider");
  types.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
}

void AddSystems(World& world) {
  // Looking for an existing system first makes a repeated call add nothing; in a world with
  // neither, the event system goes in before the render system.
  if (!world.GetSystem<UIEventSystem>()) world.AddSystem<UIEventSystem>(world);
  if (!world.GetSystem<UIRenderSystem>()) world.AddSystem<UIRenderSystem>(world);
}

}  // namespace engine::ui
