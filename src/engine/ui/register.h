#pragma once
// The UI module's component types and systems.

namespace engine {
class World;
}

namespace engine::ui {

/// Registers RectTransform, Canvas, CanvasGroup, Image, InvertedMaskedImage, Text, UIShadow,
/// Outline, Mask, Button, Toggle, Slider and HorizontalLayoutGroup; safe to call twice.
void RegisterComponents();

/// Adds the UIEventSystem and the UIRenderSystem to a world; call after adding Input (and the
/// Renderer, when there is one) so the UI sees each frame's pointer.
void AddSystems(World& world);

}  // namespace engine::ui
