#pragma once
// AnimationClip: keyframed curves over a length of time, plus named events at clip times.
// A clip is shared, read-only data: every Animator that plays it samples the same object and
// keeps its own playback time. Clips are built in code or read from assets/anim/clips/*.json
// (format in animation_library.h).
//
// A curve drives one property of the animated object ("" path) or of an object below it
// ("Panel/Icon"). Properties:
//   "position", "scale", "rotation" (local; rotation as Euler degrees), each whole (3 channels)
//   or one axis ("scale.y"); "scale" also takes a 1-channel curve as a uniform scale.
//   "active": the object's own active flag (held at each key, never blended).
//   "Type.field": a described field of a component ("CanvasGroup.alpha", "Image.color",
//   "RectTransform.anchoredPosition"): float, double, int (rounded), bool (held), enum (rounded),
//   vec2/3/4 whole or one channel ("Image.color.a", ".x/.y/.z/.w", ".r/.g/.b/.a", ".alpha").
//   "Type.alpha" on a type with no "alpha" field means channel w of its "color" field.
//   "Type.enabled" switches a behaviour on and off through SetEnabled.

#include <deque>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

/// How a curve moves from one key to the next.
enum class Interpolation {
  Linear,    ///< straight line between keys
  Constant,  ///< holds each key's value until the next key
  Smooth,    ///< eases out of each key and into the next (no overshoot)
};

/// One key: a time in seconds and up to four channels of value.
struct Keyframe {
  double time = 0.0;      ///< seconds from the clip's start
  glm::vec4 value{0.0f};  ///< unused channels stay 0
};

/// The values of one property over time.
class AnimationCurve {
 public:
  /// A curve with no keys yet; the first key fixes its channel count.
  AnimationCurve(std::string path, std::string property, Interpolation interpolation);

  const std::string& path() const { return path_; }               ///< "" = the animated object
  const std::string& property() const { return property_; }       ///< "scale", "Image.color.a", ...
  Interpolation interpolation() const { return interpolation_; }  ///< how keys are joined
  int channels() const { return channels_; }                      ///< values per key, 0 before the first key
  const std::vector<Keyframe>& keys() const { return keys_; }     ///< in time order

  /// Adds a key (kept in time order; one at an existing time replaces it). A key whose channel
  /// count differs from the first key's is logged and dropped.
  AnimationCurve& Key(double time, float value);
  AnimationCurve& Key(double time, const glm::vec2& value);  ///< a 2-channel key
  AnimationCurve& Key(double time, const glm::vec3& value);  ///< a 3-channel key
  AnimationCurve& Key(double time, const glm::vec4& value);  ///< a 4-channel key

  /// The value at `time` with this curve's interpolation; held before the first key and after
  /// the last; zero without keys.
  glm::vec4 Evaluate(double time) const { return Evaluate(time, interpolation_); }
  /// The value at `time` joined as `mode` says (bool targets always read it held).
  glm::vec4 Evaluate(double time, Interpolation mode) const;

 private:
  AnimationCurve& AddKey(double time, const glm::vec4& value, int channels);

  std::string path_;
  std::string property_;
  Interpolation interpolation_;
  int channels_ = 0;
  std::vector<Keyframe> keys_;
};

/// A named no-argument operation called on the animated object's components at a clip time.
struct AnimationEvent {
  double time = 0.0;      ///< seconds from the clip's start
  std::string operation;  ///< the operation's name in the components' field descriptions
};

/// Curves and events over a length of time, shared read-only by every Animator that plays it.
class AnimationClip {
 public:
  /// Events of one playback step beyond this many passes of a looping clip are dropped: a huge
  /// step over a tiny looping clip must not call thousands of operations in one frame.
  static constexpr int kMaxLoopsPerStep = 16;

  /// An empty clip of no length that plays once.
  explicit AnimationClip(std::string name = "");

  const std::string& name() const { return name_; }  ///< for log lines
  /// The set length, or else the time of the latest key or event.
  double length() const;
  void SetLength(double seconds);                        ///< a negative value goes back to the derived length
  bool looping() const { return looping_; }              ///< starts over at its end
  void SetLooping(bool looping) { looping_ = looping; }  ///< sets looping()

  /// Adds a curve; the reference stays valid for the clip's life.
  AnimationCurve& AddCurve(std::string path, std::string property,
                           Interpolation interpolation = Interpolation::Linear);
  const std::deque<AnimationCurve>& curves() const { return curves_; }  ///< in the order added

  /// Adds an event (kept in time order; events at one time keep the order they were added in).
  AnimationClip& AddEvent(double time, std::string operation);
  const std::vector<AnimationEvent>& events() const { return events_; }  ///< in time order

  /// The clip time shown at a state time: wrapped into [0, length) when looping, else clamped
  /// to [0, length].
  double SampleTime(double stateTime) const;

  /// Appends the events that playback passes going from state time `from` to `to` (state time
  /// counts on past the end of a looping clip), in the order it passes them. The time moved to
  /// is included and the time moved from is not, unless `includeFrom` (a state that just
  /// started). A non-looping clip passes nothing once it stands at its end.
  void EventsBetween(double from, double to, bool includeFrom, std::vector<const AnimationEvent*>& out) const;

  /// Reads a clip from its JSON form; problems are logged with `source` and the JSON place, a
  /// broken curve or event is skipped, a document that is not a clip gives nullptr.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& document, std::string name,
                                                 const std::string& source);

 private:
  std::string name_;
  double length_ = -1.0;
  bool looping_ = false;
  std::deque<AnimationCurve> curves_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
