#pragma once
// IGameEventReceiver: what hears the four round events that the game event bus broadcasts by
// name (EventManager). A receiver is forgotten by the bus when it is destroyed.

#include <string_view>

namespace game {

/// The event names, exactly as the bus takes them.
inline constexpr std::string_view kOnLevelBegin = "OnLevelBegin";  ///< a round starts
inline constexpr std::string_view kOnLevelProgress =
    "OnLevelProgress";  ///< the battery ran out: the round ends
inline constexpr std::string_view kOnLevelComplete = "OnLevelComplete";  ///< after the end: the human won
inline constexpr std::string_view kOnLevelFail = "OnLevelFail";          ///< after the end: the human lost

class IGameEventReceiver {
 public:
  virtual void OnLevelBegin() = 0;
  virtual void OnLevelProgress() = 0;
  virtual void OnLevelComplete() = 0;
  virtual void OnLevelFail() = 0;

 protected:
  IGameEventReceiver() = default;
  IGameEventReceiver(const IGameEventReceiver&) = default;
  IGameEventReceiver& operator=(const IGameEventReceiver&) = default;
  /// Takes every registration of this receiver off the bus, so a broadcast never reaches a
  /// receiver that is gone.
  virtual ~IGameEventReceiver();
};

}  // namespace game
