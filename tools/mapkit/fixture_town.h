#pragma once
// The small test town: one house built from a single room template (two breakable outer walls
// that reveal the city, one of them fading, things to swallow along the walls), a street loop
// inside the house with a few cars, a hidden city around it with more things, spawn points and
// the human player's vacuum. Its numbers are public so tests can count what the map holds.

#include "scenes/scene_json.h"

namespace mapkit {

struct FixtureTownCounts {
  static constexpr int kRoomPickups = 6;    ///< things in one room
  static constexpr int kWallsPerRoom = 2;   ///< breakable outer walls of one room
  static constexpr int kPiecesPerWall = 5;  ///< loose pieces of one wall
  static constexpr int kCityPickups = 8;    ///< things in the city around the house
  static constexpr int kCars = 3;           ///< cars on the loop: 32 units, one every 8 short of the start
  static constexpr int kRooms = 4;          ///< rooms of the house
  /// What the map loader counts: pickups, cars and every wall's pieces.
  static constexpr int kTotal =
      kRooms * (kRoomPickups + kWallsPerRoom * kPiecesPerWall) + kCityPickups + kCars;
};

/// The scene file's JSON.
scenes::Json FixtureTown();

}  // namespace mapkit
