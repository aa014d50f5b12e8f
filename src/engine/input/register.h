#pragma once
// The input module's component types. It has none yet; the function exists so every module
// is set up the same way at start-up.

namespace engine::input {

/// Registers the input module's component types (none so far); safe to call twice.
void RegisterComponents();

}  // namespace engine::input
