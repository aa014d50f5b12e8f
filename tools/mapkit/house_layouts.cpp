// The five room templates. Each keeps the same plan so that any four of them make a house
// that works: furniture (classes 4 and 5) along the outer walls and the partition outside its
// doorway, middle-sized things beside it, and the small things in clusters on the open floor
// around the two start spawns (4, 4) and (7.8, 7.8), where a vacuum of class 1 finds its first
// food. The doorway zones (x < 2.6 by the partition's doorway, z < 2.6 by the neighbour's)
// hold only small things, so the vacuum drives from room to room.

#include "mapkit/house_kit.h"

namespace mapkit::house {

namespace {

// The six clusters of tiny things every room lays on its open floor.
struct ClusterSpot {
  double x, z;
};
constexpr ClusterSpot kCorner{2.0, 2.0}, kByDoorB{6.6, 2.1}, kByDoorL{2.1, 6.6}, kMiddle{5.9, 5.9},
    kTopSide{5.0, 8.9}, kRightSide{8.9, 5.0};
constexpr int kTinyCount = 12;
constexpr double kTinySpacing = 0.55;
constexpr double kSmallSpacing = 1.0;
constexpr double kMediumSpacing = 1.4;

void TinyClusters(RoomKit& kit, std::initializer_list<std::string_view> a, std::initializer_list<std::string_view> b) {
  kit.Cluster(a, kCorner.x, kCorner.z, kTinyCount, kTinySpacing);
  kit.Cluster(b, kByDoorB.x, kByDoorB.z, kTinyCount, kTinySpacing);
  kit.Cluster(a, kByDoorL.x, kByDoorL.z, kTinyCount, kTinySpacing);
  kit.Cluster(b, kMiddle.x, kMiddle.z, kTinyCount, kTinySpacing);
  kit.Cluster(a, kTopSide.x, kTopSide.z, kTinyCount, kTinySpacing);
  kit.Cluster(b, kRightSide.x, kRightSide.z, kTinyCount, kTinySpacing);
}

}  // namespace

Json LivingRoom(scenes::Ids& ids) {
  RoomKit kit(ids, "Living Room", {.wall = "#F6EBD9", .floorA = "#E9C49A", .floorB = "#DDB283", .plank = 0.8});
  kit.AddRug({3.0, 3.0, 8.8, 8.8, "#FF9F1C", "#FFE1B0"});
  // Along the top wall: piano, lamp, sofa, guitar; the armchair turned into the corner.
  kit.Put("piano", 0, 1.0, 10.4, 90);
  kit.Put("floor_lamp", 0, 3.2, 11.2);
  kit.Put("sofa", 0, 5.6, 11.05, 180);
  kit.Put("guitar", 0, 7.95, 11.3, 90);
  kit.Put("armchair", 1, 10.4, 10.4, 225);
  // Along the right wall: the bookcase with its books, a plant, a stool and the TV.
  kit.Put("bookcase", 0, 11.3, 7.6, 270);
  kit.Put("big_plant", 0, 11.0, 3.9);
  kit.Put("stool", 1, 11.0, 2.3);
  kit.Put("tv", 0, 10.3, 0.65);
  kit.Put("table", 0, 1.3, 2.0, 90);
  kit.Put("chair", 0, 3.6, 9.6, 90);
  kit.Cluster({"book"}, 9.8, 7.6, 6, kSmallSpacing);
  kit.Cluster({"radio", "pot_plant", "ball"}, 7.6, 9.6, 7, kSmallSpacing);
  kit.Cluster({"ball", "book", "pot_plant"}, 9.6, 2.9, 7, kSmallSpacing);
  kit.Cluster({"chair", "stool", "floor_lamp"}, 8.6, 3.4, 3, kMediumSpacing);
  TinyClusters(kit, {"cup", "remote", "apple"}, {"pen", "cup", "remote"});
  return kit.Finish();
}

Json Kitchen(scenes::Ids& ids) {
  RoomKit kit(ids, "Kitchen", {.wall = "#CDEEDD", .floorA = "#EDEFF2", .floorB = "#F7DDB0", .tile = 1.5});
  // The cooking wall on top: fridge, stove, washing machine; the dining table by the right wall.
  kit.Put("fridge", 0, 1.1, 10.9, 90);
  kit.Put("stove", 1, 3.6, 11.1, 180);
  kit.Put("washing_machine", 0, 6.0, 11.1, 180);
  kit.Put("waste_bin", 0, 8.0, 11.3);
  kit.Put("big_plant", 0, 11.1, 11.1);
  kit.Put("table", 1, 10.9, 7.4, 90);
  kit.Put("chair", 1, 11.2, 5.3);
  kit.Put("chair", 2, 11.2, 9.5, 180);
  kit.Put("stool", 0, 9.6, 7.4);
  kit.Put("wardrobe", 0, 11.15, 3.0, 270);
  kit.Put("waste_bin", 1, 11.1, 1.0);
  kit.Put("fridge", 1, 1.1, 1.2, 90);
  kit.Cluster({"kettle", "pot_plant", "towel"}, 7.6, 9.6, 7, kSmallSpacing);
  kit.Cluster({"kettle", "radio", "towel"}, 9.6, 2.9, 7, kSmallSpacing);
  kit.Cluster({"pot_plant", "kettle"}, 3.0, 9.6, 6, kSmallSpacing);
  kit.Cluster({"stool", "chair", "waste_bin"}, 8.4, 8.4, 4, kMediumSpacing);
  TinyClusters(kit, {"cup", "apple"}, {"apple", "cup", "pen"});
  return kit.Finish();
}

Json Bedroom(scenes::Ids& ids) {
  RoomKit kit(ids, "Bedroom", {.wall = "#FFD9C2", .floorA = "#C7B8EA", .floorB = "#C7B8EA", .plank = 0});
  // The bed's head against the right wall, the wardrobe and a desk along the top.
  kit.Put("wardrobe", 0, 1.6, 11.1, 180);
  kit.Put("desk", 0, 5.0, 11.1, 180);
  kit.Put("chair", 0, 5.0, 9.9, 0);
  kit.Put("floor_lamp", 0, 7.3, 11.2);
  kit.Put("bookcase", 1, 10.0, 11.25, 180);
  kit.Put("bed", 0, 10.2, 6.2, 270);
  kit.Put("armchair", 0, 10.6, 1.3);
  kit.Put("waste_bin", 0, 9.3, 0.65);
  kit.Put("guitar", 0, 0.7, 2.4);
  // A pile of socks by the bed, shoes and a teddy beside it.
  kit.Cluster({"shoe", "teddy", "book"}, 7.6, 9.6, 7, kSmallSpacing);
  kit.Cluster({"shoe", "towel"}, 9.6, 2.9, 6, kSmallSpacing);
  kit.Cluster({"teddy", "book"}, 3.0, 9.6, 6, kSmallSpacing);
  kit.Cluster({"waste_bin", "floor_lamp", "chair"}, 3.4, 8.9, 3, kMediumSpacing);
  TinyClusters(kit, {"sock", "remote"}, {"sock", "pen", "sock"});
  return kit.Finish();
}

Json Bathroom(scenes::Ids& ids) {
  RoomKit kit(ids, "Bathroom", {.wall = "#CFE8F7", .floorA = "#F4F7F9", .floorB = "#DCE3EE", .tile = 1.0});
  kit.Put("bathtub", 0, 1.5, 10.9, 0);
  kit.Put("toilet", 0, 4.4, 11.05, 180);
  kit.Put("wardrobe", 1, 7.2, 11.15, 180);
  kit.Put("big_plant", 1, 10.9, 11.0);
  kit.Put("washing_machine", 1, 11.0, 8.2, 270);
  kit.Put("waste_bin", 0, 11.2, 6.3);
  kit.Put("stool", 0, 11.1, 4.2);
  kit.Put("bathtub", 1, 10.6, 1.0, 0);
  kit.Put("toilet", 1, 1.0, 1.2, 90);
  kit.Cluster({"towel", "pot_plant", "towel"}, 7.6, 9.6, 7, kSmallSpacing);
  kit.Cluster({"towel", "shoe"}, 9.4, 3.0, 6, kSmallSpacing);
  kit.Cluster({"towel", "ball"}, 3.0, 9.6, 6, kSmallSpacing);
  kit.Cluster({"waste_bin", "stool", "big_plant"}, 8.6, 4.0, 3, kMediumSpacing);
  TinyClusters(kit, {"rubber_duck", "sock"}, {"cup", "rubber_duck", "sock"});
  return kit.Finish();
}

Json KidsRoom(scenes::Ids& ids) {
  RoomKit kit(ids, "Kid's Room", {.wall = "#FFE3EE", .floorA = "#F2D7B3", .floorB = "#E6C398", .plank = 0.6});
  kit.AddRug({3.0, 3.0, 8.8, 8.8, "#2EC4B6", "#C9F2EC"});
  kit.Put("bed", 1, 1.6, 10.22, 180);
  kit.Put("bookcase", 0, 5.0, 11.3, 180);
  kit.Put("desk", 1, 7.9, 11.2, 180);
  kit.Put("chair", 2, 7.9, 9.9, 0);
  kit.Put("armchair", 2, 10.5, 10.5, 225);
  kit.Put("piano", 1, 11.0, 6.8, 270);
  kit.Put("tv", 0, 11.3, 3.6, 270);
  kit.Put("table", 1, 10.2, 1.1);
  kit.Put("stool", 2, 1.0, 2.6);
  // Toys on the rug, books under the shelf.
  kit.Cluster({"book"}, 5.0, 10.0, 5, kSmallSpacing);
  kit.Cluster({"teddy", "ball", "shoe"}, 9.6, 2.9, 7, kSmallSpacing);
  kit.Cluster({"ball", "teddy"}, 3.2, 8.6, 6, kSmallSpacing);
  kit.Cluster({"guitar", "stool", "chair"}, 8.8, 4.2, 3, kMediumSpacing);
  TinyClusters(kit, {"toy_block", "rubber_duck"}, {"toy_block", "sock", "apple"});
  return kit.Finish();
}

}  // namespace mapkit::house
