// The library of things against its table: every model keeps its row's size and its class's
// footprint band, uses palette colours only, stays within the part budget, and every building
// breaks into exactly its row's pieces, which together cover the intact model.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "modelkit/palette.h"
#include "things/kind_table.h"
#include "things/things.h"

namespace {

// The art direction's footprint bands (largest side) by class, 1 to 9.
constexpr float kBandLow[] = {0.25f, 0.45f, 0.8f, 1.6f, 2.4f, 3.2f, 4.8f, 7.0f, 10.0f};
// Both tables are indexed by class minus one, so class 4 runs from 1.6 to 2.4. Each upper edge
// equals the next class's lower edge and both ends count as inside, so a side of exactly 2.4 fits
// class 4 and class 5.
constexpr float kBandHigh[] = {0.45f, 0.8f, 1.6f, 2.4f, 3.2f, 4.8f, 7.0f, 10.0f, 12.0f};
// How far a model's extent may stray from its row, as a share of the row's size.
constexpr float kSizeTolerance = 0.15f;
// How far a footprint's centre may lie from the origin, as a share of its side.
constexpr float kCentreTolerance = 0.1f;

// The margin scales with the wanted value: 2.0 at a tolerance of 0.15 accepts 1.7 to 2.3. `wanted`
// has to be positive, since zero leaves no margin and a negative value can't be met.
bool Near(float actual, float wanted, float tolerance) {
  return std::fabs(actual - wanted) <= wanted * tolerance;
}

std::string Describe(const things::KindRow& row, int variant) {
  return std::string(row.name) + " variant " + std::to_string(variant);
}

TEST(ThingsTest, EveryVariantKeepsItsRowsSizeAndClassBand) {
  for (const things::KindRow& row : things::KindTable()) {
    const things::Kind* kind = things::Find(row.name);
    // An assertion rather than an expectation, because the pointer is dereferenced next; one
    // unknown name ends the test and the later rows go unchecked.
    ASSERT_NE(kind, nullptr) << row.name;
    EXPECT_EQ(kind->sizeClass, row.sizeClass) << row.name;
    EXPECT_EQ(kind->variants, row.variants) << row.name;
    // The row itself stays in its class's band.
    const float rowSide = std::max(row.width, row.depth);
    // The class picks the table entry, so it must be 1 to 9.
    EXPECT_GE(rowSide, kBandLow[row.sizeClass - 1]) << row.name;
    EXPECT_LE(rowSide, kBandHigh[row.sizeClass - 1]) << row.name;
    for (int variant = 0; variant < row.variants; ++variant) {
      const modelkit::Extent box = kind->build(variant).extent();
      const glm::vec3 size = box.max - box.min;
      const std::string about = Describe(row, variant);
      EXPECT_TRUE(Near(size.x, row.width, kSizeTolerance)) << about << ": width " << size.x << " for " << row.width;
      EXPECT_TRUE(Near(size.z, row.depth, kSizeTolerance)) << about << ": depth " << size.z << " for " << row.depth;
      EXPECT_TRUE(Near(size.y, row.height, kSizeTolerance)) << about << ": height " << size.y << " for " << row.height;
      // A fixed margin here, not a share of the size: tall and short models alike must have their
      // lowest point within 0.01 of y = 0.
      EXPECT_NEAR(box.min.y, 0.0f, 0.01f) << about << " does not stand on the floor";
      // Half the sum of the two ends is the centre. A box from -0.8 to 1.2 has its centre at 0.2
      // and a width of 2.0, which is right at the limit of 0.2.
      EXPECT_LE(std::fabs(box.min.x + box.max.x) / 2, size.x * kCentreTolerance) << about << " is off centre in x";
      EXPECT_LE(std::fabs(box.min.z + box.max.z) / 2, size.z * kCentreTolerance) << about << " is off centre in z";
      const float side = std::max(size.x, size.z);
      // The band is widened by the size tolerance, or a row at the edge of its band would leave
      // its variants no room. Class 1 accepts 0.2125 to 0.5175 here, although its row must stay
      // within 0.25 to 0.45.
      EXPECT_GE(side, kBandLow[row.sizeClass - 1] * (1 - kSizeTolerance)) << about << ": footprint " << side;
      EXPECT_LE(side, kBandHigh[row.sizeClass - 1] * (1 + kSizeTolerance)) << about << ": footprint " << side;
    }
  }
}

TEST(ThingsTest, EveryModelUsesPaletteColoursAndAPartBudget) {
  for (const things::Kind& kind : things::Kinds()) {
    std::set<std::string> mains;
    for (int variant = 0; variant < kind.variants; ++variant) {
      const modelkit::Model model = kind.build(variant);
      const std::string about = kind.name + " variant " + std::to_string(variant);
      // Breakable kinds have a lower limit only; the ceiling of 16 parts is for the rest.
      if (kind.breakable()) {
        EXPECT_GE(model.size(), 3u) << about;
      } else {
        EXPECT_GE(model.size(), 3u) << about;
        EXPECT_LE(model.size(), 16u) << about;
      }
      std::string colours;
      for (const modelkit::Part& part : model.parts()) {
        EXPECT_TRUE(modelkit::IsPaletteColor(part.color)) << about << " has " << modelkit::ToHex(part.color);
        // The colours are joined in part order, so the same colours on different parts make a
        // different string. Shape is left out: variants that differ only in shape count as
        // look-alikes.
        colours += modelkit::ToHex(part.color);
      }
      mains.insert(colours);
    }
    // Variants differ in colour, so a map of them is not one thing repeated.
    EXPECT_EQ(mains.size(), static_cast<std::size_t>(kind.variants)) << kind.name << " has look-alike variants";
  }
}

TEST(ThingsTest, BuildingsBreakIntoTheirRowsPiecesCoveringTheWhole) {
  int buildings = 0;
  for (const things::KindRow& row : things::KindTable()) {
    const things::Kind* kind = things::Find(row.name);
    ASSERT_NE(kind, nullptr) << row.name;
    // Checked before the skip below, so a row without pieces must also have a kind that does not
    // break.
    EXPECT_EQ(kind->breakable(), row.pieces > 0) << row.name;
    if (row.pieces == 0) continue;
    ++buildings;
    const auto pieces = kind->pieces();
    ASSERT_EQ(pieces.size(), static_cast<std::size_t>(row.pieces)) << row.name;
    // The bounds start inside out, so the first piece's box replaces both.
    glm::vec3 lowest(1e9f), highest(-1e9f);
    std::size_t parts = 0;
    for (const modelkit::Model& piece : pieces) {
      EXPECT_GE(piece.size(), 1u) << row.name << " has an empty piece";
      const modelkit::Extent box = piece.extent();
      lowest = glm::min(lowest, box.min);
      highest = glm::max(highest, box.max);
      parts += piece.size();
    }
    const modelkit::Extent whole = kind->build(0).extent();
    // The pieces share out the intact model's parts: an equal count means none is dropped or added
    // in number, and the box comparison below catches pieces that moved its outer limits. Variant
    // 0 is the reference.
    EXPECT_EQ(parts, kind->build(0).size()) << row.name;
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(lowest[axis], whole.min[axis], 1e-4f) << row.name << " axis " << axis;
      EXPECT_NEAR(highest[axis], whole.max[axis], 1e-4f) << row.name << " axis " << axis;
    }
  }
  // Without this, a table with no buildings would pass by skipping every row.
  EXPECT_GE(buildings, 6);
}

TEST(ThingsTest, TheLibraryCoversEveryClassAndSetting) {
  const auto& kinds = things::Kinds();
  EXPECT_GE(kinds.size(), 60u);
  std::set<std::string> names;
  for (const things::Kind& kind : kinds) EXPECT_TRUE(names.insert(kind.name).second) << kind.name << " twice";
  for (int sizeClass = 1; sizeClass <= 9; ++sizeClass) {
    std::size_t count = 0;
    // The count is summed over the settings, so a class may reach three with one kind from each.
    for (things::Setting setting : {things::Setting::House, things::Setting::Street, things::Setting::Airport})
      count += things::KindsOf(setting, sizeClass).size();
    EXPECT_GE(count, 3u) << "class " << sizeClass;
  }
  for (things::Setting setting : {things::Setting::Street, things::Setting::Airport}) {
    for (int sizeClass = 1; sizeClass <= 9; ++sizeClass)
      EXPECT_FALSE(things::KindsOf(setting, sizeClass).empty()) << "class " << sizeClass;
  }
  // Houses need kinds only up to class 5, while the street and the airport must fill all nine.
  for (int sizeClass = 1; sizeClass <= 5; ++sizeClass)
    EXPECT_FALSE(things::KindsOf(things::Setting::House, sizeClass).empty()) << "house class " << sizeClass;
}

}  // namespace
