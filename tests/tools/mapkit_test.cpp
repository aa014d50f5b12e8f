// The map authoring commands on scene entries: breakables prepared from their children, and
// road links limited and made two-way.

#include <gtest/gtest.h>

#include "mapkit/authoring.h"
#include "mapkit/json_tree.h"

namespace {

using mapkit::Json;

// Ids are handed out in order of creation: the statue is 1, the model 2 and the chunks 3 and 4,
// which are the numbers the references below expect.
TEST(MapkitTest, AFracturedObjectBecomesABreakableWithHiddenPiecesAndTheModelsBox) {
  scenes::Ids ids;
  Json root = scenes::Object(ids, "Statue");
  scenes::Add(root, scenes::Component("BreakablePickup", Json{{"pieceSize", 3}}));
  Json model = scenes::Object(ids, "Model");
  // The model's scale is what the statue's BoxCollider must take as its size. The model starts
  // switched off so that the check further down shows AutoFill switching it on.
  model["scale"] = scenes::V3(2, 4, 1);
  model["active"] = false;
  scenes::AddChild(root, model);
  for (int i = 0; i < 2; ++i) {
    Json chunk = scenes::Object(ids, "Chunk");
    // The marker tells AutoFill which children are pieces and must be gone afterwards. The fields
    // below start at values it has to change: size 9 becomes the pieceSize of 3, isKinematic turns
    // false and enabled is dropped.
    chunk[mapkit::kChunkMarker] = true;
    scenes::Add(chunk, scenes::Component("MeshRenderer", Json{{"enabled", false}}));
    scenes::Add(chunk, scenes::Component("Pickup", Json{{"size", 9}}));
    scenes::Add(chunk, scenes::Component("Rigidbody", Json{{"isKinematic", true}}));
    scenes::AddChild(root, chunk);
  }
  ASSERT_TRUE(mapkit::AutoFill(root));

  const Json& breakable = *mapkit::FindComponent(root, "BreakablePickup");
  EXPECT_EQ(root["layer"], 13);
  EXPECT_EQ(breakable["fullWall"]["ref"], 2);
  EXPECT_EQ(breakable["brokenWall"], Json::array({scenes::Ref(3), scenes::Ref(4)}));
  EXPECT_EQ(mapkit::FindComponent(root, "BoxCollider")->at("size"), scenes::V3(2, 4, 1));
  EXPECT_TRUE(root["children"][0]["active"].get<bool>());
  // Child 0 is the model, so the pieces begin at 1.
  for (int i = 1; i <= 2; ++i) {
    const Json& chunk = root["children"][static_cast<std::size_t>(i)];
    EXPECT_FALSE(chunk["active"].get<bool>());
    EXPECT_FALSE(chunk.contains(mapkit::kChunkMarker));
    EXPECT_FALSE(mapkit::FindComponent(chunk, "MeshRenderer")->contains("enabled"));
    const Json& pickup = *mapkit::FindComponent(chunk, "Pickup");
    EXPECT_EQ(pickup["size"], 3);
    EXPECT_TRUE(pickup["dampenOnSuck"].get<bool>());
    EXPECT_FALSE(mapkit::FindComponent(chunk, "Rigidbody")->at("isKinematic").get<bool>());
  }
  // Without a BreakablePickup there is nothing to prepare, and AutoFill reports false.
  Json plain = scenes::Object(ids, "No Breakable");
  EXPECT_FALSE(mapkit::AutoFill(plain));
}

TEST(MapkitTest, RelinkingALimitedPathPutsBackLinksAfterTheForwardOne) {
  scenes::Ids ids;
  Json path = scenes::Object(ids, "Street");
  // All three nodes are created before any links are written, since A already refers to the ids of
  // B and C.
  int a = 0, b = 0, c = 0;
  Json na = scenes::Object(ids, "A", &a), nb = scenes::Object(ids, "B", &b),
       nc = scenes::Object(ids, "C", &c);
  scenes::Add(na, scenes::Component(
                      "CarNode",
                      Json{{"links", Json::array({scenes::Ref(b, "CarNode"), scenes::Ref(c, "CarNode")})}}));
  scenes::Add(nb, scenes::Component("CarNode", Json{{"links", Json::array({scenes::Ref(c, "CarNode")})}}));
  scenes::Add(nc, scenes::Component("CarNode", Json{{"links", Json::array({scenes::Ref(a, "CarNode")})}}));
  for (Json* node : {&na, &nb, &nc}) scenes::AddChild(path, *node);

  // A starts with links to B and C and keeps only the first.
  mapkit::LimitPaths(path);
  auto links = [&](int index) {
    std::vector<int> out;
    for (const Json& link : path["children"][static_cast<std::size_t>(index)]["components"][0]["links"])
      out.push_back(link["ref"].get<int>());
    return out;
  };
  EXPECT_EQ(links(0), (std::vector<int>{b}));
  // Each node gains a link back to the node that leads to it, placed after its own. The c that A
  // has now comes from C's link to A, not from the one that was cut.
  mapkit::RelinkPaths(path);
  EXPECT_EQ(links(0), (std::vector<int>{b, c}));
  EXPECT_EQ(links(1), (std::vector<int>{c, a}));
  EXPECT_EQ(links(2), (std::vector<int>{a, b}));
  mapkit::RelinkPaths(path);  // already two-way: nothing doubles
  EXPECT_EQ(links(1), (std::vector<int>{c, a}));
}

}  // namespace
