#pragma once
// The renderer's built-in shaders, found by the names that scenes and game code use.

#include <optional>
#include <string_view>

namespace engine {

/// A built-in shader. Names: "Lit", "Transparent", "Unlit", "Lines", "UI", "ImageFX/Greyscale".
enum class ShaderKind {
  Lit,          ///< opaque, lit by the directional light and the ambient
  Transparent,  ///< lit like Lit, alpha-blended, drawn back to front after the opaque queue
  Unlit,        ///< opaque, flat colour
  Lines,        ///< flat colour, alpha-blended, for line ribbons and particles
  UI,           ///< flat colour, alpha-blended, drawn over the 3D view without depth test
  Greyscale,    ///< full-screen image effect: colour to grey by the "amount" float (0..1)
};

/// The shader with this name, or nothing when no built-in shader has it.
std::optional<ShaderKind> FindShader(std::string_view name);
/// The name the shader is found by.
std::string_view ShaderName(ShaderKind kind);
/// True for shaders drawn with alpha blending (after the opaque queue).
bool IsBlended(ShaderKind kind);
/// True for shaders lit by the scene's light.
bool IsLit(ShaderKind kind);
/// True for full-screen image effect shaders (not drawable on a mesh).
bool IsImageEffect(ShaderKind kind);

}  // namespace engine
