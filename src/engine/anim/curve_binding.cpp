/*
 * Ties one animation curve to the member it drives, in two steps. Bind does the name lookups and
 * shape checks once: it finds the object, splits the property on dots, and settles the target
 * kind, the channel and whether values are held. Apply then trusts those choices and only checks
 * that its weak references still resolve before it samples the curve and writes. A curve on a
 * single axis writes just that channel over the current value, so several bindings can share one
 * vector.
 */
#include "engine/anim/curve_binding.h"

#include <fmt/format.h>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace engine {

namespace {

// The pieces are views into the given text and must not outlive it. There is at least one piece
// even for empty text, so Bind can read parts[0] unchecked; "Image.color.r" gives three and "a..b"
// has an empty middle one.
std::vector<std::string_view> SplitDots(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts;
}

int ChannelIndex(std::string_view name) {
  if (name == "x" || name == "r") return 0;
  if (name == "y" || name == "g") return 1;
  if (name == "z" || name == "b") return 2;
  if (name == "w" || name == "a" || name == "alpha") return 3;
  return -1;
}

// How many channels a described field has, or 0 for kinds no curve can drive.
int FieldChannels(const FieldPtr& field) {
  if (std::holds_alternative<glm::vec2*>(field)) return 2;
  if (std::holds_alternative<glm::vec3*>(field)) return 3;
  if (std::holds_alternative<glm::vec4*>(field)) return 4;
  // Enums count as one number. Strings, quaternions, references, structs and lists fall through to
  // 0, which makes Bind refuse them.
  if (std::holds_alternative<float*>(field) || std::holds_alternative<double*>(field) ||
      std::holds_alternative<int*>(field) || std::holds_alternative<bool*>(field) ||
      std::holds_alternative<EnumSlot>(field)) {
    return 1;
  }
  return 0;
}

// The result points into the collector's entries, so Bind copies the field out before the
// collector goes out of scope.
const FieldPtr* FindField(const FieldCollector& fields, std::string_view name) {
  for (const auto& entry : fields.entries) {
    if (entry.name == name) return &entry.field;
  }
  return nullptr;
}

// A negative channel replaces the whole vector with the leading components of the value. Otherwise
// the curve has one channel, whose sample sits in x whatever axis it drives: for "color.g",
// value.x goes to target[1].
template <class Vec>
void WriteVec(Vec& target, const glm::vec4& value, int channel) {
  if (channel < 0) {
    target = Vec(value);
  } else {
    target[channel] = value.x;
  }
}

}  // namespace

// The curve is kept by address, so the clip that owns it must outlive the binding.
CurveBinding::CurveBinding(const AnimationCurve& curve, Target target, SceneObject& object)
    : curve_(&curve), target_(target), object_(&object) {}

std::optional<CurveBinding> CurveBinding::Bind(SceneObject& root, const AnimationCurve& curve,
                                               std::string& problem) {
  SceneObject* object = curve.path().empty() ? &root : root.Find(curve.path());
  if (!object) {
    problem = fmt::format("there is no object '{}' below '{}'", curve.path(), root.name());
    return std::nullopt;
  }
  if (curve.channels() == 0) {
    problem = "the curve has no keys";
    return std::nullopt;
  }
  const std::vector<std::string_view> parts = SplitDots(curve.property());
  const std::string_view head = parts[0];
  const int channels = curve.channels();

  // These heads are matched before the components are searched, so they refer to the transform
  // even if a component type has the same name.
  if (head == "position" || head == "scale" || head == "rotation") {
    const Target target = head == "position" ? Target::Position
                          : head == "scale"  ? Target::Scale
                                             : Target::Rotation;
    CurveBinding binding(curve, target, *object);
    if (parts.size() == 1 && channels == 3) return binding;
    // One value for the whole scale: a key of 2 becomes (2, 2, 2) in Apply.
    if (parts.size() == 1 && channels == 1 && target == Target::Scale) {
      binding.uniform_ = true;
      return binding;
    }
    // A transform vector has three axes, so index 3 (w, a, alpha) is refused here. "position.y"
    // gives channel 1.
    if (parts.size() == 2 && channels == 1 && ChannelIndex(parts[1]) >= 0 && ChannelIndex(parts[1]) < 3) {
      binding.channel_ = ChannelIndex(parts[1]);
      return binding;
    }
    problem = fmt::format("'{}' takes 3-channel keys, or 1-channel keys for one axis (\"{}.x\"){}", head,
                          head, target == Target::Scale ? " or for a uniform scale" : "");
    return std::nullopt;
  }

  if (head == "active") {
    if (parts.size() != 1 || channels != 1) {
      problem = "'active' takes 1-channel keys (true or false)";
      return std::nullopt;
    }
    CurveBinding binding(curve, Target::Active, *object);
    // Held reading makes the flag flip exactly at a key; a linear blend from 0 to 1 would cross
    // the 0.5 threshold halfway between keys.
    binding.held_ = true;
    return binding;
  }

  if (parts.size() < 2 || parts.size() > 3) {
    problem = "the property is \"position\", \"scale\", \"rotation\", \"active\" or \"Type.field(.channel)\"";
    return std::nullopt;
  }
  Component* component = nullptr;
  // The first component of the type wins, so a second one of the same type on this object cannot
  // be reached by a curve.
  for (const auto& c : object->components()) {
    if (c->TypeName() == head) {
      component = c.get();
      break;
    }
  }
  if (!component) {
    problem = fmt::format("'{}' has no component '{}'", object->name(), head);
    return std::nullopt;
  }

  const std::string_view fieldName = parts[1];
  const bool hasChannel = parts.size() == 3;
  int channel = hasChannel ? ChannelIndex(parts[2]) : -1;
  if (hasChannel && channel < 0) {
    problem = fmt::format("'{}' is not a channel (x, y, z, w, r, g, b, a or alpha)", parts[2]);
    return std::nullopt;
  }

  // Tested before the reflected fields so that Apply goes through SetEnabled. On a component that
  // is not a Behaviour, "enabled" is looked up like an ordinary field.
  if (fieldName == "enabled" && dynamic_cast<Behaviour*>(component)) {
    if (hasChannel || channels != 1) {
      problem = "'enabled' takes 1-channel keys (true or false)";
      return std::nullopt;
    }
    CurveBinding binding(curve, Target::Enabled, *object);
    binding.component_ = component;
    binding.held_ = true;
    return binding;
  }

  FieldCollector fields;
  component->Reflect(fields);
  const FieldPtr* field = FindField(fields, fieldName);
  // A real field called "alpha" takes precedence; the shortcut is tried only when there is none.
  if (!field && fieldName == "alpha" && !hasChannel) {
    // The colour shortcut: "Image.alpha" drives the w channel of Image's "color".
    const FieldPtr* color = FindField(fields, "color");
    if (color && std::holds_alternative<glm::vec4*>(*color)) {
      field = color;
      channel = 3;
    }
  }
  if (!field) {
    problem = fmt::format("'{}' has no field '{}'", head, fieldName);
    return std::nullopt;
  }
  const int fieldChannels = FieldChannels(*field);
  if (fieldChannels == 0) {
    problem = fmt::format("'{}.{}' is not a number, bool or vector field", head, fieldName);
    return std::nullopt;
  }
  if (hasChannel && fieldChannels == 1) {
    problem = fmt::format("'{}.{}' is a single value with no channel '{}'", head, fieldName, parts[2]);
    return std::nullopt;
  }
  // A channel of -1 passes. The alpha shortcut passes too (3 is below 4), so parts[2] is read here
  // only when the property has three parts.
  if (channel >= fieldChannels) {
    problem =
        fmt::format("'{}.{}' has {} channels; '{}' is past them", head, fieldName, fieldChannels, parts[2]);
    return std::nullopt;
  }
  // A named channel needs one value per key, a whole field as many as it has: 4 for a vec4
  // "color", 1 for "color.a".
  const int wanted = channel >= 0 ? 1 : fieldChannels;
  if (channels != wanted) {
    problem = fmt::format("'{}' takes {}-channel keys; the curve has {}", curve.property(), wanted, channels);
    return std::nullopt;
  }
  CurveBinding binding(curve, Target::Field, *object);
  binding.component_ = component;
  binding.field_ = *field;
  binding.channel_ = channel;
  // Only bools are held here. Ints and enums keep the curve's own interpolation and are rounded
  // when written.
  binding.held_ = std::holds_alternative<bool*>(*field);
  return binding;
}

void CurveBinding::Apply(double time) const {
  SceneObject* object = object_.Get();
  if (!object) return;
  const glm::vec4 value = curve_->Evaluate(time, held_ ? Interpolation::Constant : curve_->interpolation());
  Transform& transform = object->transform();
  switch (target_) {
    // Starts from the current position so that a one-axis curve leaves the other two axes as they
    // are.
    case Target::Position: {
      glm::vec3 position = transform.localPosition();
      WriteVec(position, value, channel_);
      transform.SetLocalPosition(position);
      return;
    }
    case Target::Scale: {
      glm::vec3 scale = transform.localScale();
      if (uniform_) {
        scale = glm::vec3(value.x);
      } else {
        WriteVec(scale, value, channel_);
      }
      transform.SetLocalScale(scale);
      return;
    }
    case Target::Rotation: {
      // Read back and rewritten so that curves on different axes of one object combine.
      glm::vec3 euler = channel_ < 0 ? glm::vec3(0.0f) : transform.localEulerAngles();
      WriteVec(euler, value, channel_);
      transform.SetLocalEulerAngles(euler);
      return;
    }
    case Target::Active:
      object->SetActive(value.x >= 0.5f);
      return;
    case Target::Enabled:
      // A destroyed component resolves to null, the cast then gives null, and the write is
      // skipped.
      if (auto* behaviour = dynamic_cast<Behaviour*>(component_.Get()))
        behaviour->SetEnabled(value.x >= 0.5f);
      return;
    case Target::Field:
      break;
  }
  // The component can die while its object lives on, and field_ would then dangle, so this check
  // must come before the visit.
  if (!component_.Get()) return;
  const int channel = channel_;
  // Writes straight into the member, except that enums go through their setter. Halves round away
  // from zero: 2.5 becomes 3 in an int.
  std::visit(
      [&](auto&& slot) {
        using Slot = std::decay_t<decltype(slot)>;
        if constexpr (std::is_same_v<Slot, float*>) {
          *slot = value.x;
        } else if constexpr (std::is_same_v<Slot, double*>) {
          *slot = static_cast<double>(value.x);
        } else if constexpr (std::is_same_v<Slot, int*>) {
          *slot = static_cast<int>(std::lround(value.x));
        } else if constexpr (std::is_same_v<Slot, bool*>) {
          *slot = value.x >= 0.5f;
        } else if constexpr (std::is_same_v<Slot, EnumSlot>) {
          slot.set(slot.value, std::llround(value.x));
        } else if constexpr (std::is_same_v<Slot, glm::vec2*> || std::is_same_v<Slot, glm::vec3*> ||
                             std::is_same_v<Slot, glm::vec4*>) {
          WriteVec(*slot, value, channel);
        }
        // Other kinds were refused when binding.
      },
      field_);
}

}  // namespace engine
