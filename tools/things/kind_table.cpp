/*
 * Holds the fixed table of kinds and hands it out as a read-only view. Each row is filled by
 * position in KindRow's field order, and fields left off the end take the defaults there: one
 * variant, no person, no car, no pieces. To give a late field, a row must spell out the ones
 * before it, which is why buildings write false, false ahead of their piece count. Kinds() in
 * kinds.cpp walks the rows in this order, pairs each name with a builder and copies the class,
 * setting, variants and flags into its Kind.
 */
#include "things/kind_table.h"

namespace things {

namespace {

using enum Setting;

// Footprint bands by class (largest side): 1: 0.25-0.45, 2: 0.45-0.8, 3: 0.8-1.6, 4: 1.6-2.4,
// 5: 2.4-3.2, 6: 3.2-4.8, 7: 4.8-7, 8: 7-10, 9: 10-12.
constexpr KindRow kRows[] = {
    // The house, classes 1 to 5.
    {"sock", 1, House, 0.2f, 0.4f, 0.25f, 3},
    {"cup", 1, House, 0.3f, 0.3f, 0.35f, 3},
    {"apple", 1, House, 0.32f, 0.32f, 0.36f, 2},
    {"pen", 1, House, 0.1f, 0.42f, 0.1f, 3},
    {"toy_block", 1, House, 0.34f, 0.34f, 0.34f, 4},
    {"remote", 1, House, 0.16f, 0.4f, 0.1f, 1},
    {"rubber_duck", 1, House, 0.36f, 0.4f, 0.38f, 1},
    {"book", 2, House, 0.5f, 0.66f, 0.14f, 4},
    {"shoe", 2, House, 0.32f, 0.7f, 0.3f, 3},
    {"teddy", 2, House, 0.6f, 0.5f, 0.8f, 2},
    {"pot_plant", 2, House, 0.55f, 0.55f, 0.9f, 2},
    {"kettle", 2, House, 0.5f, 0.45f, 0.55f, 2},
    {"radio", 2, House, 0.75f, 0.35f, 0.45f, 2},
    {"ball", 2, House, 0.6f, 0.6f, 0.6f, 3},
    {"towel", 2, House, 0.7f, 0.5f, 0.15f, 3},
    {"chair", 3, House, 0.9f, 0.9f, 1.35f, 3},
    {"floor_lamp", 3, House, 0.9f, 0.9f, 2.0f, 2},
    {"stool", 3, House, 0.85f, 0.85f, 0.8f, 2},
    {"tv", 3, House, 1.5f, 0.6f, 1.2f, 1},
    {"waste_bin", 3, House, 0.85f, 0.85f, 0.9f, 2},
    {"big_plant", 3, House, 1.2f, 1.2f, 1.9f, 1},
    {"guitar", 3, House, 0.6f, 1.5f, 0.25f, 2},
    {"toilet", 3, House, 0.9f, 1.3f, 1.1f, 1},
    {"table", 4, House, 2.2f, 1.5f, 1.0f, 2},
    {"armchair", 4, House, 1.7f, 1.6f, 1.3f, 3},
    {"fridge", 4, House, 1.6f, 1.3f, 2.6f, 2},
    {"washing_machine", 4, House, 1.6f, 1.4f, 1.6f, 1},
    {"bathtub", 4, House, 2.3f, 1.3f, 0.9f, 1},
    {"desk", 4, House, 2.2f, 1.2f, 1.1f, 2},
    {"stove", 4, House, 1.7f, 1.3f, 1.4f, 1},
    {"sofa", 5, House, 3.0f, 1.4f, 1.3f, 3},
    {"bed", 5, House, 2.6f, 3.1f, 1.1f, 3},
    {"wardrobe", 5, House, 2.6f, 1.2f, 2.8f, 2},
    {"bookcase", 5, House, 2.5f, 0.9f, 2.6f, 2},
    {"piano", 5, House, 2.6f, 1.5f, 1.9f, 1},
    // Streets and the city.
    {"can", 1, Street, 0.25f, 0.25f, 0.4f, 3},
    {"bottle", 1, Street, 0.26f, 0.26f, 0.45f, 2},
    {"leaf_pile", 1, Street, 0.45f, 0.4f, 0.2f, 2},
    {"cone", 2, Street, 0.55f, 0.55f, 0.8f, 1},
    {"small_sign", 2, Street, 0.6f, 0.3f, 1.0f, 2},
    {"cat", 2, Street, 0.35f, 0.75f, 0.5f, 3},
    {"hydrant", 3, Street, 0.9f, 0.9f, 1.1f, 1},
    {"street_bin", 3, Street, 1.0f, 1.0f, 1.3f, 2},
    {"bollard", 3, Street, 0.85f, 0.85f, 1.2f, 1},
    {"dog", 3, Street, 0.6f, 1.4f, 0.9f, 3},
    {"shrub", 3, Street, 1.5f, 1.5f, 1.1f, 2},
    {"person", 4, Street, 1.7f, 0.7f, 2.6f, 6, true},
    {"bench", 4, Street, 2.3f, 1.0f, 1.1f, 2},
    {"bike", 4, Street, 0.6f, 2.2f, 1.4f, 3},
    {"mailbox", 4, Street, 1.6f, 1.6f, 2.0f, 1},
    {"street_lamp", 4, Street, 1.6f, 1.6f, 4.0f, 1},
    {"tree", 5, Street, 3.0f, 3.0f, 5.0f, 3},
    {"kiosk", 5, Street, 3.1f, 2.6f, 3.0f, 2},
    {"phone_box", 5, Street, 2.5f, 2.5f, 3.6f, 1},
    {"scooter", 5, Street, 1.2f, 3.0f, 1.6f, 3},
    {"car", 6, Street, 2.2f, 4.4f, 1.8f, 5, false, true},
    {"taxi", 6, Street, 2.2f, 4.5f, 2.0f, 1, false, true},
    {"fountain", 6, Street, 4.6f, 4.6f, 2.6f, 1},
    {"van", 7, Street, 3.0f, 5.6f, 3.0f, 3, false, true},
    {"bus", 7, Street, 3.2f, 6.9f, 3.6f, 2, false, true},
    {"small_house", 7, Street, 6.5f, 6.0f, 6.0f, 1, false, false, 4},
    {"shop", 7, Street, 6.8f, 6.0f, 5.0f, 1, false, false, 3},
    {"medium_building", 8, Street, 9.5f, 8.5f, 14.0f, 1, false, false, 5},
    {"block_of_flats", 8, Street, 9.8f, 9.0f, 18.0f, 1, false, false, 6},
    {"skyscraper", 9, Street, 11.5f, 11.5f, 48.0f, 1, false, false, 8},
    {"tower", 9, Street, 11.0f, 11.0f, 36.0f, 1, false, false, 6},
    // The airport.
    {"ticket", 1, Airport, 0.3f, 0.42f, 0.05f, 2},
    {"paper_cup", 1, Airport, 0.3f, 0.3f, 0.4f, 2},
    {"bag", 2, Airport, 0.75f, 0.45f, 0.55f, 3},
    {"suitcase", 3, Airport, 1.0f, 0.5f, 1.3f, 4},
    {"suitcase_pile", 3, Airport, 1.5f, 1.4f, 1.4f, 1},
    {"traveller", 4, Airport, 1.7f, 0.8f, 2.6f, 4, true},
    {"luggage_cart", 4, Airport, 1.5f, 2.4f, 1.6f, 2},
    {"tug", 5, Airport, 2.2f, 3.0f, 2.0f, 2, false, true},
    {"stair_truck", 5, Airport, 2.3f, 3.2f, 3.2f, 1},
    {"fuel_truck", 6, Airport, 2.8f, 4.8f, 3.0f, 1, false, true},
    {"shuttle_car", 6, Airport, 2.6f, 4.7f, 2.4f, 2, false, true},
    {"small_plane", 7, Airport, 7.0f, 6.0f, 2.6f, 3},
    {"hangar", 7, Airport, 7.0f, 6.5f, 5.5f, 1, false, false, 4},
    {"terminal_wing", 8, Airport, 10.0f, 8.0f, 8.0f, 1, false, false, 5},
    {"jet", 8, Airport, 10.0f, 9.5f, 4.0f, 2},
    {"control_tower", 9, Airport, 10.0f, 10.0f, 30.0f, 1, false, false, 6},
    {"jumbo_jet", 9, Airport, 12.0f, 12.0f, 6.0f, 1},
};

}  // namespace

// The span points straight at kRows and copies nothing. The array has static storage and the names
// are string literals, so the span and its string_views stay valid until the program ends. Its
// length comes from the array, so a new row needs no count changed. A row's name is the key to its
// builder and must match letter for letter: "cone" here finds the "cone" entry in
// AddStreetBuilders, although the function there is TrafficCone. A name with no match still gives
// a usable kind, drawn by Blockout at the row's size.
std::span<const KindRow> KindTable() { return kRows; }

}  // namespace things
