#pragma once
// Car: marks a vehicle of the traffic. Suction that reaches a car takes it out of the traffic
// for good: its disabled Pickup is switched on and this component removed.

#include "engine/core/component.h"

namespace game {

class Car : public engine::Behaviour {};

}  // namespace game
