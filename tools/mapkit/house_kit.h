#pragma once
// The kit the room templates are laid out with: patterned floors, furniture with painted
// shadows, clusters of small things, and the house walls that break into money. A template's
// space spans 0..kRoomSize on x and z; its outer walls stand on z = kRoomSize and x = kRoomSize,
// its partition on x = 0 (the z = 0 line belongs to the neighbouring quarter's partition).

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "mapkit/house_rooms.h"
#include "mapkit/place.h"

namespace mapkit::house {

using scenes::Json;

constexpr double kWallHeight = 3.0;
constexpr double kWallThickness = 0.4;
constexpr double kPartitionHeight = 1.2;
/// The doorway in the partition, along z; the neighbour's doorway crosses z = 0 at the same x.
constexpr double kDoorFrom = 4.0;
constexpr double kDoorTo = 8.5;

/// The look of one room: wall colour and floor pattern.
struct RoomLook {
  std::string wall;        ///< wall colour
  std::string floorA;      ///< main floor colour (planks: one shade, tiles: one chequer colour)
  std::string floorB;      ///< second shade (planks, tiles)
  double tile = 0;         ///< chequer tile size; 0 for planks or carpet
  double plank = 0.8;      ///< plank width (planks run along x); 0 with no tiles: a plain carpet
};

/// A rug with a border, lying on the floor.
struct Rug {
  double x0, z0, x1, z1;
  std::string border, inner;
};

/// One room template being built.
class RoomKit {
 public:
  RoomKit(scenes::Ids& ids, const std::string& name, const RoomLook& look);

  /// A thing of `kind` standing at (x, z), turned `yaw` degrees; furniture (class 3 and up)
  /// gets a painted shadow. Things on a rug stand on its top.
  void Put(std::string_view kind, int variant, double x, double z, double yaw = 0);
  /// A cluster of `count` small things round (x, z), drawn in turn from `kinds`, laid on a
  /// sunflower spiral with `spacing` between neighbours, each turned a little differently.
  /// Spots of the spiral that would touch a thing already placed, a wall or a start spawn are
  /// passed over, so clusters nestle against the furniture placed before them.
  void Cluster(std::initializer_list<std::string_view> kinds, double x, double z, int count, double spacing);
  /// A rug with its border; it is drawn before the things standing on it.
  void AddRug(const Rug& rug);

  /// The finished template: inactive, with its Room component, walls and floor.
  Json Finish();

 private:
  const Rug* RugAt(double x, double z) const;
  bool Fits(const modelkit::Extent& box, int sizeClass) const;

  std::vector<modelkit::Extent> taken_;
  scenes::Ids& ids_;
  RoomLook look_;
  Json room_;
  int roomId_ = 0;
  std::vector<Rug> rugs_;
  int turn_ = 0;  // varies the yaw of clustered things
};

}  // namespace mapkit::house

namespace mapkit::house {

/// A point on a template's floor.
struct FloorSpot {
  double x, z;
};

/// Where the vacuums start in each quarter, in template space: the house repeats them in all
/// four quarters, so every template keeps them clear and puts its first food beside them.
inline constexpr FloorSpot kSpawnSpots[] = {{4.0, 4.0}, {7.8, 7.8}};
/// The rivals' way points in each quarter, in template space: open floor by both doorways, in
/// the middle and towards the outer corner.
inline constexpr FloorSpot kNavSpots[] = {{1.4, 6.25}, {6.25, 1.4}, {5.9, 5.9}, {8.7, 8.7}};

/// The room templates, each a finished RoomKit.
Json LivingRoom(scenes::Ids& ids);
Json Kitchen(scenes::Ids& ids);
Json Bedroom(scenes::Ids& ids);
Json Bathroom(scenes::Ids& ids);
Json KidsRoom(scenes::Ids& ids);

}  // namespace mapkit::house
