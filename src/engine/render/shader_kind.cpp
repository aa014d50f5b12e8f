/*
 * Ties shader names to kinds through one table, read in both directions, and sorts the kinds into
 * groups by how they are drawn.
 */
#include "engine/render/shader_kind.h"

#include <array>
#include <utility>

namespace engine {
namespace {
constexpr std::array<std::pair<std::string_view, ShaderKind>, 6> kShaders{{
    {"Lit", ShaderKind::Lit},
    {"Transparent", ShaderKind::Transparent},
    {"Unlit", ShaderKind::Unlit},
    {"Lines", ShaderKind::Lines},
    {"UI", ShaderKind::UI},
    {"ImageFX/Greyscale", ShaderKind::Greyscale},
}};
}  // namespace

std::optional<ShaderKind> FindShader(std::string_view name) {
  // The match is exact, case included: "lit" finds nothing.
  for (const auto& [shaderName, kind] : kShaders) {
    if (shaderName == name) return kind;
  }
  return std::nullopt;
}

std::string_view ShaderName(ShaderKind kind) {
  for (const auto& [shaderName, shaderKind] : kShaders) {
    if (shaderKind == kind) return shaderName;
  }
  // Reached only by a kind with no row in kShaders, so a new enumerator needs its own row or it
  // reports itself as "Lit".
  return "Lit";
}

bool IsBlended(ShaderKind kind) {
  return kind == ShaderKind::Transparent || kind == ShaderKind::Lines || kind == ShaderKind::UI;
}
bool IsLit(ShaderKind kind) {
  return kind == ShaderKind::Lit || kind == ShaderKind::Transparent;
}
bool IsImageEffect(ShaderKind kind) {
  return kind == ShaderKind::Greyscale;
}

}  // namespace engine
