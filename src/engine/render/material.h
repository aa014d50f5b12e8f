#pragma once
// Material: how a renderer's surface looks: a built-in shader by name, a colour (its alpha is
// the opacity) and named float settings (an image effect's "amount"). Renderers own their
// material by value, so changing one renderer's material never changes another's.

#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/render/shader_kind.h"

namespace engine {

/// One named float setting of a material.
struct MaterialFloat {
  std::string name;    ///< "amount", ...
  float value = 0.0f;  ///< its value
  /// Scene fields "name" and "value".
  void Reflect(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("value", value);
  }
};

class Material {
 public:
  Material() = default;  ///< "Lit", white
  /// A material of the named shader; an unknown name is logged and "Lit" is used.
  explicit Material(std::string_view shaderName, const glm::vec4& color = glm::vec4(1.0f));

  /// Switches the shader; false (one log line) when no shader has that name, the old one stays.
  bool SetShader(std::string_view name);
  /// The shader in use (an unknown name read from a scene draws as "Lit", logged once).
  ShaderKind shader() const;
  const std::string& shaderName() const { return shaderName_; }  ///< the name as set

  const glm::vec4& color() const { return color_; }          ///< RGBA, 0..1
  void SetColor(const glm::vec4& color) { color_ = color; }  ///< alpha included
  float alpha() const { return color_.a; }                   ///< the colour's alpha: the opacity
  void SetAlpha(float alpha);                                ///< clamped to 0..1; RGB unchanged

  /// Sets a named float ("amount" of an image effect); adds it when missing.
  void SetFloat(std::string_view name, float value);
  /// The named float, or `fallback` when the material has none of that name.
  float GetFloat(std::string_view name, float fallback = 0.0f) const;

  /// Scene fields: "shader" (name), "color", "floats" ([{"name", "value"}]).
  void Reflect(FieldVisitor& v);

 private:
  std::string shaderName_ = "Lit";
  glm::vec4 color_{1.0f};
  std::vector<MaterialFloat> floats_;
  mutable std::string resolvedName_ = "Lit";  // shaderName_ may be rewritten by the scene loader
  mutable ShaderKind resolved_ = ShaderKind::Lit;
};

}  // namespace engine
