/*
 * Stores keys and events sorted by time, samples curves by binary search, and works out which
 * events a playback step passes. SampleTime folds the running state time into clip time for
 * sampling, while EventsBetween leaves it unfolded so that it can count the passes of a loop. The
 * JSON reader builds clips through the same AddCurve, Key and AddEvent calls that code uses, so
 * the sorting holds either way. It logs and skips a broken curve or event and keeps the rest.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/json_fields.h"
#include "engine/core/log.h"

namespace engine {

// ---- curves --------------------------------------------------------------------------------

AnimationCurve::AnimationCurve(std::string path, std::string property, Interpolation interpolation)
    : path_(std::move(path)), property_(std::move(property)), interpolation_(interpolation) {}

AnimationCurve& AnimationCurve::Key(double time, float value) {
  return AddKey(time, glm::vec4(value, 0, 0, 0), 1);
}
AnimationCurve& AnimationCurve::Key(double time, const glm::vec2& value) {
  return AddKey(time, glm::vec4(value, 0, 0), 2);
}
AnimationCurve& AnimationCurve::Key(double time, const glm::vec3& value) {
  return AddKey(time, glm::vec4(value, 0), 3);
}
AnimationCurve& AnimationCurve::Key(double time, const glm::vec4& value) {
  return AddKey(time, value, 4);
}

// The Key overloads pad their value with zeros to four channels and pass the real count along, so
// storage and blending work the same for every size.
AnimationCurve& AnimationCurve::AddKey(double time, const glm::vec4& value, int channels) {
  if (channels_ != 0 && channels != channels_) {
    log::Error("Curve '{}' at '{}' has {}-channel keys; a {}-channel key at {}s is dropped", property_, path_,
               channels_, channels, time);
    return *this;
  }
  channels_ = channels;
  // Finds the first key that is not earlier than `time`. With keys at 0 and 1, a key at 0.5 goes
  // in before the second, while one at exactly 1 overwrites its value. Key times therefore stay
  // distinct, and Evaluate relies on that when it divides by the gap between two keys.
  auto at = std::lower_bound(keys_.begin(), keys_.end(), time,
                             [](const Keyframe& key, double t) { return key.time < t; });
  if (at != keys_.end() && at->time == time) {
    at->value = value;
  } else {
    keys_.insert(at, Keyframe{time, value});
  }
  return *this;
}

glm::vec4 AnimationCurve::Evaluate(double time, Interpolation mode) const {
  if (keys_.empty()) return glm::vec4(0.0f);
  // These two returns leave only times strictly between the first and last key, so the search
  // below has a key on both sides.
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // A time exactly on a key takes that key as `a`: with keys at 0, 1 and 3, time 1 gives a = 1 and
  // b = 3. A held curve thus changes at its key, not just after it.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](double t, const Keyframe& key) { return t < key.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  if (mode == Interpolation::Constant) return a.value;
  // Between keys at 1 and 3, time 1.5 gives f = 0.25. Smooth turns that into 0.0625 * 2.5 =
  // 0.15625, a slower start with the same end points.
  float f = static_cast<float>((time - a.time) / (b.time - a.time));
  if (mode == Interpolation::Smooth) f = f * f * (3.0f - 2.0f * f);
  return a.value + (b.value - a.value) * f;
}

// ---- clips ---------------------------------------------------------------------------------

AnimationClip::AnimationClip(std::string name) : name_(std::move(name)) {}

// A negative length_ means that none was set. The length is then worked out on each call and grows
// as keys and events are added; since both lists are sorted, only their last entries need a look.
// A set length of 0 counts as set.
double AnimationClip::length() const {
  if (length_ >= 0.0) return length_;
  double latest = 0.0;
  for (const AnimationCurve& curve : curves_) {
    if (!curve.keys().empty()) latest = std::max(latest, curve.keys().back().time);
  }
  if (!events_.empty()) latest = std::max(latest, events_.back().time);
  return latest;
}

void AnimationClip::SetLength(double seconds) {
  length_ = seconds;
}

// The deque is what keeps earlier references valid here: appending to a vector could move the
// curves already handed out.
AnimationCurve& AnimationClip::AddCurve(std::string path, std::string property, Interpolation interpolation) {
  return curves_.emplace_back(std::move(path), std::move(property), interpolation);
}

AnimationClip& AnimationClip::AddEvent(double time, std::string operation) {
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](double t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, AnimationEvent{time, std::move(operation)});
  return *this;
}

double AnimationClip::SampleTime(double stateTime) const {
  const double len = length();
  // A clip without length has a single moment to show, and fmod by zero would give NaN.
  if (len <= 0.0) return 0.0;
  if (!looping_) return std::clamp(stateTime, 0.0, len);
  // fmod keeps the sign of its first argument, so times before the start need one length added.
  // With a length of 2, state time 5 shows 1, and -0.5 shows 1.5.
  const double wrapped = std::fmod(stateTime, len);
  return wrapped < 0.0 ? wrapped + len : wrapped;
}

// Pass k of an event at clip time e happens at state time k * length + e. With length 2 and an
// event at 0.5, a step from 1.9 to 4.6 passes it at 2.5 and 4.5, so it is appended twice. The
// pointers lead into events_ and are good only until the clip's events change.
void AnimationClip::EventsBetween(double from, double to, bool includeFrom,
                                  std::vector<const AnimationEvent*>& out) const {
  if (events_.empty()) return;
  const double len = length();
  const bool forward = to >= from;
  // One instance of an event at state time t is passed when t lies between the two times, the
  // end moved to included; every instant belongs to exactly one step, so each fires once.
  auto passed = [&](double t) {
    if (t == from) return includeFrom;
    return forward ? (t > from && t <= to) : (t < from && t >= to);
  };
  if (!looping_ || len <= 0.0) {
    // Both ends are clamped so that time past the end stands still. With length 1, a step from 0.9
    // to 1.2 becomes 0.9 to 1 and passes an event at 1; the next step, 1.2 to 1.5, becomes 1 to 1
    // and does not pass it again unless `includeFrom` is set.
    const double a = std::clamp(from, 0.0, std::max(len, 0.0));
    const double b = std::clamp(to, 0.0, std::max(len, 0.0));
    auto passedClamped = [&](double t) {
      if (t == a) return includeFrom;
      return forward ? (t > a && t <= b) : (t < a && t >= b);
    };
    if (forward) {
      for (const AnimationEvent& e : events_) {
        if (passedClamped(e.time)) out.push_back(&e);
      }
    } else {
      // Playing backwards meets the later events first, so the sorted list is walked from its end.
      for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
        if (passedClamped(it->time)) out.push_back(&*it);
      }
    }
    return;
  }
  // floor rather than a plain cast, so that negative times land in the right pass: with length 2,
  // -0.5 lies in pass -1, where a cast would give 0. A time exactly on a boundary counts as the
  // later pass.
  auto first = static_cast<long long>(std::floor(std::min(from, to) / len));
  auto last = static_cast<long long>(std::floor(std::max(from, to) / len));
  // A step from 0 to 100 over a length of 2 spans passes 0 to 50. Going forward, only 35 to 50 are
  // kept, which is 16 passes, and the events of the earlier ones are dropped.
  if (last - first >= kMaxLoopsPerStep) {
    // Keep the passes nearest the time moved to: those are the ones the player could see.
    if (forward) {
      first = last - (kMaxLoopsPerStep - 1);
    } else {
      last = first + (kMaxLoopsPerStep - 1);
    }
  }
  if (forward) {
    for (long long k = first; k <= last; ++k) {
      for (const AnimationEvent& e : events_) {
        if (passed(static_cast<double>(k) * len + e.time)) out.push_back(&e);
      }
    }
  } else {
    // Both the passes and the events within each one run in reverse, which keeps the output in the
    // order playback meets them.
    for (long long k = last; k >= first; --k) {
      for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
        if (passed(static_cast<double>(k) * len + it->time)) out.push_back(&*it);
      }
    }
  }
}

// ---- reading -------------------------------------------------------------------------------

namespace {

// The JSON form alone decides the channel count: 1 for a bool or number, 4 for a color text, and
// the size for an array. A one-element array is refused, so a single channel has to be written as
// a plain number. On false, `out` and `channels` may already be partly written and must not be
// used.
bool ReadKeyValue(const nlohmann::json& value, glm::vec4& out, int& channels) {
  if (value.is_boolean()) {
    out = glm::vec4(value.get<bool>() ? 1.0f : 0.0f, 0, 0, 0);
    channels = 1;
    return true;
  }
  if (value.is_number()) {
    out = glm::vec4(value.get<float>(), 0, 0, 0);
    channels = 1;
    return true;
  }
  if (value.is_string()) {
    channels = 4;
    return ParseColor(value, out);
  }
  if (!value.is_array() || value.size() < 2 || value.size() > 4) return false;
  out = glm::vec4(0.0f);
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return false;
    out[static_cast<glm::length_t>(i)] = value[i].get<float>();
  }
  channels = static_cast<int>(value.size());
  return true;
}

// A missing entry means linear, but one that is present and not understood is a failure, so a
// misspelt word drops the curve instead of quietly playing it as linear. "step" is taken as
// another word for "constant".
bool ReadInterpolation(const nlohmann::json& curve, Interpolation& out) {
  if (!curve.contains("interpolation")) {
    out = Interpolation::Linear;
    return true;
  }
  const nlohmann::json& value = curve["interpolation"];
  if (!value.is_string()) return false;
  const std::string text = value.get<std::string>();
  if (text == "linear") {
    out = Interpolation::Linear;
  } else if (text == "constant" || text == "step") {
    out = Interpolation::Constant;
  } else if (text == "smooth") {
    out = Interpolation::Smooth;
  } else {
    return false;
  }
  return true;
}

void ReadCurve(AnimationClip& clip, const nlohmann::json& entry, const std::string& where) {
  if (!entry.is_object() || !entry.contains("property") || !entry["property"].is_string()) {
    log::Error("{}: a curve needs a \"property\" text; the curve is skipped", where);
    return;
  }
  const std::string property = entry["property"].get<std::string>();
  std::string path;
  if (entry.contains("path")) {
    if (!entry["path"].is_string()) {
      log::Error("{}: \"path\" of curve '{}' must be a text; the curve is skipped", where, property);
      return;
    }
    path = entry["path"].get<std::string>();
  }
  // Left unset on purpose of use: ReadInterpolation writes it on each path that returns true.
  Interpolation interpolation;
  if (!ReadInterpolation(entry, interpolation)) {
    log::Error(
        "{}: \"interpolation\" of curve '{}' must be \"linear\", \"constant\" or \"smooth\"; the curve is "
        "skipped",
        where, property);
    return;
  }
  if (!entry.contains("keys") || !entry["keys"].is_array() || entry["keys"].empty()) {
    log::Error("{}: curve '{}' needs a non-empty \"keys\" list; the curve is skipped", where, property);
    return;
  }
  // Checked whole before anything is added, so a broken curve leaves no half of itself behind.
  std::vector<Keyframe> keys;
  // 0 means no key has been read yet. The first key sets the count, so a number followed by an [x,
  // y] pair fails the test below and drops the whole curve.
  int channels = 0;
  for (std::size_t i = 0; i < entry["keys"].size(); ++i) {
    const nlohmann::json& key = entry["keys"][i];
    glm::vec4 value;
    int keyChannels = 0;
    // Each test guards the next: `contains` comes before the lookup, and `is_number` before `get`,
    // which throws on a value of another type.
    const bool timeOk = key.is_object() && key.contains("time") && key["time"].is_number() &&
                        key["time"].get<double>() >= 0.0;
    if (!timeOk || !key.contains("value") || !ReadKeyValue(key["value"], value, keyChannels) ||
        (channels != 0 && keyChannels != channels)) {
      log::Error(
          "{}/keys/{}: a key is {{\"time\": seconds >= 0, \"value\": a number, bool, [x, y(, z(, w))] or "
          "\"#rrggbb(aa)\", the same size in every key}}; the curve '{}' is skipped",
          where, i, property);
      return;
    }
    channels = keyChannels;
    keys.push_back(Keyframe{key["time"].get<double>(), value});
  }
  AnimationCurve& curve = clip.AddCurve(path, property, interpolation);
  for (const Keyframe& key : keys) {
    // Keys go in through the public overloads, so the count picks the matching one, with 4 as the
    // default. The file may list keys in any order; if two share a time, the later one in the file
    // wins.
    switch (channels) {
      case 1:
        curve.Key(key.time, key.value.x);
        break;
      case 2:
        curve.Key(key.time, glm::vec2(key.value));
        break;
      case 3:
        curve.Key(key.time, glm::vec3(key.value));
        break;
      default:
        curve.Key(key.time, key.value);
        break;
    }
  }
}

void ReadEvent(AnimationClip& clip, const nlohmann::json& entry, const std::string& where) {
  const bool ok = entry.is_object() && entry.contains("time") && entry["time"].is_number() &&
                  entry["time"].get<double>() >= 0.0 && entry.contains("operation") &&
                  entry["operation"].is_string() && !entry["operation"].get<std::string>().empty();
  if (!ok) {
    log::Error("{}: an event is {{\"time\": seconds >= 0, \"operation\": \"Name\"}}; the event is skipped",
               where);
    return;
  }
  clip.AddEvent(entry["time"].get<double>(), entry["operation"].get<std::string>());
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& document, std::string name,
                                                       const std::string& source) {
  if (!document.is_object()) {
    log::Error("{}: a clip file holds one JSON object; the clip '{}' is not loaded", source, name);
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>(std::move(name));
  for (const auto& [key, value] : document.items()) {
    if (key != "length" && key != "loop" && key != "curves" && key != "events") {
      log::Warn("{}: unknown key \"{}\" in clip '{}' is ignored", source, key, clip->name());
    }
  }
  if (document.contains("length")) {
    if (document["length"].is_number() && document["length"].get<double>() >= 0.0) {
      clip->SetLength(document["length"].get<double>());
    } else {
      log::Error("{}: /length must be seconds >= 0; the length follows the last key instead", source);
    }
  }
  if (document.contains("loop")) {
    if (document["loop"].is_boolean()) {
      clip->SetLooping(document["loop"].get<bool>());
    } else {
      log::Error("{}: /loop must be true or false; the clip plays once", source);
    }
  }
  // Serves both lists: `read` is ReadCurve or ReadEvent, and the text it gets names the entry by
  // index, such as "/curves/2", so a log line points to its place in the document.
  auto readList = [&](const char* key, auto read) {
    if (!document.contains(key)) return;
    const nlohmann::json& list = document[key];
    if (!list.is_array()) {
      log::Error("{}: /{} must be a list; none is read", source, key);
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i)
      read(*clip, list[i], fmt::format("{}: /{}/{}", source, key, i));
  };
  readList("curves", ReadCurve);
  readList("events", ReadEvent);
  // Taken after both lists are read, since a derived length depends on them. A derived length
  // reaches at least to the last event, so the warning can only come up when the file sets its own
  // length, such as 1 with an event at 1.5.
  const double len = clip->length();
  for (const AnimationEvent& e : clip->events()) {
    if (e.time > len) {
      log::Warn("{}: event '{}' at {}s lies past the clip's end ({}s) and never fires", source, e.operation,
                e.time, len);
    }
  }
  return clip;
}

}  // namespace engine
