/*
 * Pairs a shader name with the kind it resolves to. SetShader updates both together, while Reflect
 * can rewrite the name alone; shader() notices the mismatch and looks the name up again. Colour
 * and named floats are stored independently of the shader.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"

namespace engine {
namespace {
// A prop template copied five hundred times should not log its bad shader name five hundred times.
bool FirstReport(std::string_view name) {
  static std::set<std::string, std::less<>> reported;
  // The insertion reports true just once per name, which limits the warning to the first material
  // that hits it.
  return reported.insert(std::string(name)).second;
}
}  // namespace

Material::Material(std::string_view shaderName, const glm::vec4& color) : color_(color) {
  // On an unknown name the member defaults stay, which leaves a consistent "Lit".
  SetShader(shaderName);
}

bool Material::SetShader(std::string_view name) {
  const auto kind = FindShader(name);
  if (!kind) {
    log::Warn("Material: no shader named '{}'; it keeps '{}'", name, shaderName_);
    return false;
  }
  shaderName_ = std::string(name);
  resolvedName_ = shaderName_;
  resolved_ = *kind;
  return true;
}

ShaderKind Material::shader() const {
  if (resolvedName_ != shaderName_) {
    // Recorded before the lookup, so even a name that fails is not searched for again on the next
    // call.
    resolvedName_ = shaderName_;
    const auto kind = FindShader(shaderName_);
    if (!kind && FirstReport(shaderName_)) {
      log::Warn("Material: no shader named '{}'; it draws as 'Lit'", shaderName_);
    }
    resolved_ = kind.value_or(ShaderKind::Lit);
  }
  return resolved_;
}

void Material::SetAlpha(float alpha) {
  color_.a = std::clamp(alpha, 0.0f, 1.0f);
}

void Material::SetFloat(std::string_view name, float value) {
  // Overwriting a match keeps names unique here; if a loaded list holds duplicates, the first one
  // is both written and read.
  for (MaterialFloat& f : floats_) {
    if (f.name == name) {
      f.value = value;
      return;
    }
  }
  floats_.push_back(MaterialFloat{std::string(name), value});
}

float Material::GetFloat(std::string_view name, float fallback) const {
  for (const MaterialFloat& f : floats_) {
    if (f.name == name) return f.value;
  }
  return fallback;
}

void Material::Reflect(FieldVisitor& v) {
  v.Field("shader", shaderName_);
  v.Field("color", color_);
  v.Field("floats", floats_);
}

}  // namespace engine
