// Pictures made at run time: kept by name in the pictures atlas, refused when too large, the
// oldest giving its cell up when every cell is taken, and drawn by an Image in its sprite's place.

#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_pictures.h"
#include "ui_fixture.h"

namespace {

using engine::UIPictures;

engine::Bitmap Filled(int width, int height, glm::u8vec4 colour) {
  engine::Bitmap image;
  image.width = width;
  image.height = height;
  for (int i = 0; i < width * height; ++i) image.pixels.insert(image.pixels.end(), &colour[0], &colour[0] + 4);
  return image;
}

TEST(UIPictures, APictureIsFoundByNameWithItsPixelsInItsCell) {
  UIPictures pictures;
  const std::uint64_t before = pictures.version();
  ASSERT_TRUE(pictures.Set("red", Filled(40, 20, {255, 0, 0, 255})));
  EXPECT_GT(pictures.version(), before);
  const engine::Sprite* red = pictures.Find("red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->pixelSize, glm::ivec2(40, 20));
  EXPECT_EQ(pictures.image().At(red->pixelPosition.x + 39, red->pixelPosition.y + 19), (glm::u8vec4{255, 0, 0, 255}));
  EXPECT_EQ(pictures.image().At(red->pixelPosition.x + 40, red->pixelPosition.y), (glm::u8vec4{0, 0, 0, 0}));
  // The bottom row has the larger v, as in the sprite atlas.
  EXPECT_GT(red->uvMin.y, red->uvMax.y);
  EXPECT_EQ(pictures.Find("blue"), nullptr);

  // The same name again takes the same cell, cleared of the older, larger picture.
  ASSERT_TRUE(pictures.Set("red", Filled(10, 10, {0, 255, 0, 255})));
  EXPECT_EQ(pictures.Find("red")->pixelPosition, red->pixelPosition);
  EXPECT_EQ(pictures.image().At(red->pixelPosition.x + 30, red->pixelPosition.y + 5), (glm::u8vec4{0, 0, 0, 0}));
}

TEST(UIPictures, TooLargeOrEmptyPicturesAreRefusedAndAFullAtlasGivesUpItsOldest) {
  UIPictures pictures;
  EXPECT_FALSE(pictures.Set("huge", Filled(UIPictures::kCellSize + 1, 8, {1, 2, 3, 4})));
  EXPECT_FALSE(pictures.Set("empty", engine::Bitmap{}));
  EXPECT_EQ(pictures.Find("huge"), nullptr);

  const int cells = UIPictures::kCells * UIPictures::kCells;
  for (int i = 0; i < cells; ++i) ASSERT_TRUE(pictures.Set("p" + std::to_string(i), Filled(4, 4, {9, 9, 9, 255})));
  ASSERT_TRUE(pictures.Set("p0", Filled(4, 4, {9, 9, 9, 255})));  // p0 renewed: p1 is now the oldest
  ASSERT_TRUE(pictures.Set("late", Filled(4, 4, {7, 7, 7, 255})));
  EXPECT_EQ(pictures.Find("p1"), nullptr);
  EXPECT_NE(pictures.Find("p0"), nullptr);
  EXPECT_NE(pictures.Find("p2"), nullptr);
  EXPECT_NE(pictures.Find("late"), nullptr);
}

class PictureImage : public ui_test::UIWorld {};

TEST_F(PictureImage, AnImageDrawsItsPictureWhileOneOfThatNameExistsElseItsSprite) {
  engine::Canvas& canvas = MakeCanvas();
  auto& image = Element(canvas, "Icon").sceneObject().AddComponent<engine::Image>();
  image.sprite = "circle";
  image.picture = "test/portrait";
  const auto textures = [&] {
    std::vector<float> out;
    for (const engine::UIVertex& v : Build(canvas).vertices) out.push_back(v.texture);
    return out;
  };
  UIPictures::Default().Clear();
  std::vector<float> drawn = textures();
  ASSERT_FALSE(drawn.empty());
  for (float t : drawn) EXPECT_EQ(t, static_cast<float>(engine::UITexture::Sprites));

  ASSERT_TRUE(UIPictures::Default().Set("test/portrait", Filled(8, 8, {255, 255, 255, 255})));
  drawn = textures();
  ASSERT_FALSE(drawn.empty());
  for (float t : drawn) EXPECT_EQ(t, static_cast<float>(engine::UITexture::Pictures));
  UIPictures::Default().Clear();
}

}  // namespace
