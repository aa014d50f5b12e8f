// The pictures on the map picker's cards: each shown map's own picture from the assets, greyed
// under the padlock while the map is locked and in colour once bought; a map without a picture
// keeps the plain panel the scene gives it, with one log line.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/asset_paths.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_pictures.h"
#include "game/economy/money.h"
#include "game/match/game_manager.h"
#include "game/ui/map_card_pictures.h"
#include "game/ui/ui_map_picker.h"
#include "shipped_menu_fixture.h"
#include "support/services_scripted.h"
#include "support/services_temp_dir.h"

namespace game {
namespace {

// Runs the shipped menu's map picker and compares what its cards show with the picture files on
// disk. Opening the picker fills the shared picture store, each card's image refers to a stored
// picture by name, and the tests read pixels back from the store's atlas. Log lines tell a missing
// file from an unreadable one. The last test needs no menu and checks the greying on a handmade
// row of pixels.
struct CardCase {
  const char* card;  // the card's object under the picker's card
  const char* map;   // its map's id
};
constexpr CardCase kShownCards[] = {{"City", "city"}, {"Airport", "airport"}, {"Rivals", "rivals"}};

std::filesystem::path ShippedPicture(const std::string& map) {
  return engine::AssetRoot() / "pictures" / "maps" / (map + ".png");
}

class MapCardPicturesTest : public shipped_menu::ShippedMenuFixture {
 protected:
  // The default picture store is shared by the whole process, so it is emptied on both sides of a
  // test; otherwise a picture left by one test could satisfy the next.
  MapCardPicturesTest() { engine::UIPictures::Default().Clear(); }
  ~MapCardPicturesTest() override { engine::UIPictures::Default().Clear(); }

  // Closes the picker, gives it half a second to go, and opens it again, which is when lost
  // pictures are expected back.
  void Reopen() {
    UIMapPicker::instance->Close();
    StepSeconds(0.5);
    UIMapPicker::instance->Open();
    Step();
  }

  // `part` is joined straight onto "Picture": an empty one gives the picture itself, "/Padlock"
  // the object below it. The result is null when the menu or the path is missing.
  engine::SceneObject* CardPart(const std::string& card, const std::string& part) {
    engine::SceneObject* maps = world.Find("Maps");
    return maps ? maps->Find("Panel/Card/" + card + "/Picture" + part) : nullptr;
  }
  engine::Image& Picture(const std::string& card) {
    engine::SceneObject* picture = CardPart(card, "");
    EXPECT_NE(picture, nullptr) << card;
    return *picture->GetComponent<engine::Image>();
  }
  bool PadlockShown(const std::string& card) {
    engine::SceneObject* padlock = CardPart(card, "/Padlock");
    EXPECT_NE(padlock, nullptr) << card;
    return padlock && padlock->activeSelf();
  }
  // The middle pixel of a stored picture, read back from the pictures atlas.
  static glm::u8vec4 StoredMiddle(const std::string& name) {
    // A name that is not stored gives transparent black, so a comparison with a real pixel fails
    // without reading the atlas.
    const engine::Sprite* sprite = engine::UIPictures::Default().Find(name);
    if (!sprite) return glm::u8vec4(0);
    // The sprite's place in the atlas plus half its size, rounded down. A 5 pixel wide picture is
    // read at its column 2, the same one `width / 2` picks in the file.
    const glm::ivec2 at = sprite->pixelPosition + sprite->pixelSize / 2;
    return engine::UIPictures::Default().image().At(at.x, at.y);
  }
  // Counts log entries, not occurrences: an entry that holds `part` twice still adds one.
  std::size_t LinesWith(const std::string& part) const {
    std::size_t count = 0;
    for (const std::string& text : log.Texts())
      if (text.find(part) != std::string::npos) ++count;
    return count;
  }
  std::size_t MissingLines() const { return LinesWith("no picture of map"); }

  testing_support::ScopedScriptedVentry ventry;
};

TEST_F(MapCardPicturesTest, EachCardShowsItsMapsOwnPictureGreyedUnderThePadlockUntilBought) {
  LoadMenu();
  UIMapPicker::instance->Open();
  Step();
  for (const CardCase& c : kShownCards) {
    SCOPED_TRACE(c.card);
    const bool locked = std::string(c.map) == "airport";  // the only map with a price
    EXPECT_EQ(PadlockShown(c.card), locked);
    // The grey and the coloured version are stored under separate names, so the name on the card
    // already tells which one it shows.
    const std::string name = locked ? MapCardPictures::LockedName(c.map) : MapCardPictures::PictureName(c.map);
    ASSERT_EQ(Picture(c.card).picture, name);
    const auto file = engine::ReadPng(ShippedPicture(c.map));
    ASSERT_TRUE(file.has_value());
    const engine::Sprite* stored = engine::UIPictures::Default().Find(name);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->pixelSize, glm::ivec2(file->width, file->height));
    // The expected grey comes from the same function the game offers, so this proves which file
    // was used and that it was greyed; the greying itself is checked in the last test.
    const engine::Bitmap expected = locked ? MapCardPictures::Greyed(*file) : *file;
    EXPECT_EQ(StoredMiddle(name), expected.At(file->width / 2, file->height / 2)) << "the map's own file";
    // The picture brings its colours: the card only dims it (the scene's panel colour is gone).
    const glm::vec4 color = Picture(c.card).color;
    // Equal red and blue allow a neutral dimming of any strength but would expose a coloured panel
    // tint.
    EXPECT_FLOAT_EQ(color.r, color.b) << "no panel tint left";
  }
  EXPECT_EQ(MissingLines(), 0u);

  // Pushed out of the pictures by others, they come back when the picker opens again.
  engine::UIPictures::Default().Clear();
  // The store was just emptied while the picker stayed open, so finding the city afterwards shows
  // that opening loads it again.
  Reopen();
  EXPECT_NE(engine::UIPictures::Default().Find(MapCardPictures::PictureName("city")), nullptr);

  // Bought while the picker is open, the airport's card turns to colour and drops its padlock.
  Money::Add(GameManager::instance->GetMap("airport")->price);
  // Exactly the price was added, enough for the purchase. Buying also makes the airport the played
  // map, which is why its picture is expected undimmed below.
  GameManager::instance->BuyMap("airport");
  Step();
  EXPECT_EQ(Picture("Airport").picture, MapCardPictures::PictureName("airport"));
  EXPECT_FALSE(PadlockShown("Airport"));
  EXPECT_EQ(Picture("Airport").color, glm::vec4(1.0f)) << "the played map's picture at full strength";
}

TEST_F(MapCardPicturesTest, AMapWithoutAPictureKeepsItsPlainPanelWithOneLine) {
  testing_support::ServicesTempDir folder;
  // The folder gives each card a different case: the city has a readable file, the airport has
  // none, and the rivals have a file that is no image.
  std::filesystem::copy_file(ShippedPicture("city"), folder.path() / "city.png");
  folder.Write("rivals.png", "not a picture");
  LoadMenu();
  const glm::vec4 airportPanel = Picture("Airport").color;  // as the menu shows it, dimmed
  const glm::vec4 rivalsPanel = Picture("Rivals").color;
  // The two panels must differ to begin with, or a card that took the other's colour would go
  // unnoticed.
  ASSERT_NE(airportPanel, rivalsPanel);
  // Set between loading the menu, which brings the picker, and opening it, which reads the folder.
  UIMapPicker::instance->pictureFolder = folder.path().string();
  UIMapPicker::instance->Open();
  Step();
  EXPECT_EQ(Picture("City").picture, MapCardPictures::PictureName("city")) << "the one picture there";
  EXPECT_EQ(Picture("Airport").picture, "");
  EXPECT_EQ(Picture("Rivals").picture, "");
  EXPECT_EQ(Picture("Airport").color, airportPanel) << "the panel keeps its own colour";
  EXPECT_EQ(Picture("Rivals").color, rivalsPanel);
  EXPECT_EQ(Picture("City").color, glm::vec4(1.0f)) << "the played map's picture in its own colours";
  EXPECT_TRUE(PadlockShown("Airport")) << "locked with or without a picture";
  EXPECT_EQ(MissingLines(), 1u) << "the airport's file is missing";
  EXPECT_EQ(LinesWith("'airport'"), 1u);
  // An unreadable file gets its own message and is not counted as missing, so the count above
  // stays at one although two cards lack a picture.
  EXPECT_EQ(LinesWith("rivals.png: not a readable image"), 1u) << "the rivals' file cannot be read";
  Reopen();
  EXPECT_EQ(MissingLines(), 1u) << "said once, not at every opening";
  EXPECT_EQ(LinesWith("rivals.png"), 1u);
}

TEST(MapCardGreying, APixelGoesMostOfTheWayToItsGreyAndDarkerKeepingItsAlpha) {
  struct PixelCase {
    glm::u8vec4 in;
  };
  // Covers a pure colour, mixed colours, white, black and a middle grey, with several alphas, so
  // that a change to alpha would show.
  const PixelCase cases[] = {{{255, 0, 0, 255}}, {{46, 196, 182, 255}}, {{255, 255, 255, 128}},
                             {{0, 0, 0, 0}},     {{90, 90, 90, 255}},   {{255, 201, 60, 200}}};
  engine::Bitmap picture;
  picture.width = static_cast<int>(std::size(cases));
  picture.height = 1;
  // Pixels are stored as four bytes each in the order red, green, blue, alpha, so one row of six
  // cases makes 24 bytes.
  for (const PixelCase& c : cases) picture.pixels.insert(picture.pixels.end(), {c.in.r, c.in.g, c.in.b, c.in.a});
  const engine::Bitmap greyed = MapCardPictures::Greyed(picture);
  ASSERT_EQ(greyed.width, picture.width);
  for (int x = 0; x < picture.width; ++x) {
    const glm::ivec4 in(picture.At(x, 0)), out(greyed.At(x, 0));
    SCOPED_TRACE(x);
    EXPECT_EQ(out.a, in.a);
    const int spreadIn = std::max({in.r, in.g, in.b}) - std::min({in.r, in.g, in.b});
    const int spreadOut = std::max({out.r, out.g, out.b}) - std::min({out.r, out.g, out.b});
    // The spread between the strongest and weakest channel measures colour. Pure red has 255, so
    // at most 255 / 5 + 1 = 52 may remain; the extra one leaves room for rounding.
    EXPECT_LE(spreadOut, spreadIn / 5 + 1) << "most of the colour goes";
    const int brightestIn = std::max({in.r, in.g, in.b}), brightestOut = std::max({out.r, out.g, out.b});
    // Black is left out because it cannot get darker.
    if (brightestIn > 0) EXPECT_LT(brightestOut, brightestIn) << "and it darkens";
    // With equal channels only the darkening is left to see: white goes from 255 to 216.75,
    // rounded to 217.
    if (spreadIn == 0) EXPECT_EQ(out.r, static_cast<int>(std::lround(in.r * 0.85f))) << "a grey only darkens";
  }
}

}  // namespace
}  // namespace game
