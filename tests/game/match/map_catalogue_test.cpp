// The map catalogue and picker: texts, interactable states, selecting, buying, and a stored
// choice that names no map.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/money.h"
#include "game/match/match_fixture.h"

namespace game::match_test {
namespace {

// Builds a complete map picker around the game manager: an image, a button and a label for each
// catalogue entry, plus the "new map" badge. Everything is wired before the first step, because
// start-up reads the price and draws the picker from these parts. The tests then change the
// wallet, the stored choice or press buttons, and compare what the picker shows with what the
// manager and the preferences hold.
class CatalogueTest : public MatchTest {
 protected:
  CatalogueTest() {
    // The subscriber list is static and outlives each test's world. It is emptied before the
    // managers are made, so that their own subscription survives, and again in the destructor, so
    // that no later test calls into a destroyed manager.
    Money::onMoneyChanged.Clear();
    MakeManagers();
    services->texts["MAP_SELECT"] = "Play here";
    services->texts["MAP_BUY_BUTTON"] = "Buy";
    for (GameMap& map : gameManager->maps) {
      engine::SceneObject& entry = world.CreateObject("Entry " + map.id);
      map.mapImage = &entry.AddComponent<engine::Image>();
      engine::SceneObject& button = world.CreateObject("Button", &entry);
      map.button = &button.AddComponent<engine::Button>();
      map.buttonText = &world.CreateObject("Label", &button).AddComponent<engine::Text>();
    }
    badge = &world.CreateObject("New Map");
    badge->SetActive(false);
    gameManager->mapButtonNewMarker = badge;
    services->settings->gameplaySettings.gameAirportCost = 5000.0f;
    Step(1);
  }
  ~CatalogueTest() override { Money::onMoneyChanged.Clear(); }

  GameMap& city() { return *gameManager->GetMap("city"); }
  GameMap& airport() { return *gameManager->GetMap("airport"); }

  engine::SceneObject* badge = nullptr;
};

// Runs on MatchTest, so the entries have no image, button or label, and start-up has to cope with
// a catalogue that has no picker.
TEST_F(MatchTest, AFreeMapIsUnlockedAtStartUpUnlessItIsADevelopersOwn) {
  MakeManagers();
  GameMap rivals = Map("rivals", "City with rivals", 1);
  GameMap dev = Map("playground", "Playground", 2);
  dev.hidden = true;
  GameMap priced = Map("moon", "Moon", 3);
  priced.price = 10;
  // The entries join before the first step, since that is when free maps are unlocked.
  gameManager->maps.insert(gameManager->maps.end(), {rivals, dev, priced});
  Step(1);
  EXPECT_TRUE(gameManager->IsMapUnlocked("city"));
  EXPECT_TRUE(gameManager->IsMapUnlocked("rivals"));
  EXPECT_FALSE(gameManager->IsMapUnlocked("playground"));
  EXPECT_FALSE(gameManager->IsMapUnlocked("moon"));
  EXPECT_FALSE(gameManager->IsMapUnlocked("airport"));  // priced from the settings at start-up
}

TEST_F(CatalogueTest, AFreshInstallPlaysTheCityAndPricesTheAirportUntilTheWalletHoldsIt) {
  EXPECT_EQ(gameManager->GetActiveMap(), &city());
  EXPECT_EQ(prefs.GetInt("unlock.map.city", 0), 1);
  EXPECT_EQ(gameManager->GetMap("moon"), nullptr);
  // The active map hides its button, as there is nothing to choose; the locked airport shows its
  // price instead.
  EXPECT_FALSE(city().button->sceneObject().activeSelf());
  EXPECT_TRUE(airport().button->sceneObject().activeSelf());
  EXPECT_EQ(airport().buttonText->text, "Buy   $5,000");
  EXPECT_FALSE(airport().button->interactable);
  EXPECT_EQ(city().mapImage->color, glm::vec4(1.0f));
  EXPECT_EQ(airport().mapImage->color, glm::vec4(0.6f));
  EXPECT_FALSE(badge->activeSelf());

  struct Step {
    double money;
    bool interactable;
  };
  // The price is 5000: 4999 is one short, 5000 is just enough, and 200 shows that the button is
  // disabled again when the money goes.
  for (const auto& [money, interactable] : {Step{4999, false}, Step{5000, true}, Step{200, false}}) {
    Money::Set(money);  // the money subscription refreshes the picker
    EXPECT_EQ(airport().button->interactable, interactable) << money;
  }
  EXPECT_TRUE(badge->activeSelf()) << "the badge stays once shown";
}

TEST_F(CatalogueTest, BuyingWithExactlyThePriceUnlocksAndActivatesTheMapAndEmptiesTheWallet) {
  Money::Set(4999);
  airport().button->interactable = true;  // a stale picker: the purchase itself checks again
  airport().button->Press();
  EXPECT_TRUE(log.Contains("Can't afford Airport"));
  EXPECT_FALSE(gameManager->IsMapUnlocked("airport"));

  Money::Set(5000);
  // Paying exactly the price is allowed: 5000 - 5000 leaves 0. The same press also stores the
  // airport as the active map, so no second press is needed to choose it.
  ASSERT_TRUE(airport().button->Press());
  EXPECT_TRUE(log.Contains("Purchased Airport"));
  EXPECT_EQ(Money::amount(), 0.0);
  EXPECT_TRUE(gameManager->IsMapUnlocked("airport"));
  EXPECT_EQ(prefs.GetString("active.map"), "airport");
  EXPECT_EQ(gameManager->GetActiveMap(), &airport());
  EXPECT_FALSE(airport().button->sceneObject().activeSelf());
  EXPECT_TRUE(city().button->sceneObject().activeSelf());
  EXPECT_EQ(city().mapImage->color, glm::vec4(0.6f));
  EXPECT_EQ(airport().mapImage->color, glm::vec4(1.0f));

  // Back to the city: a plain selection, no money moves.
  EXPECT_EQ(city().buttonText->text, "Play here");
  ASSERT_TRUE(city().button->Press());
  EXPECT_EQ(gameManager->GetActiveMap(), &city());
  // Once owned, the airport offers plain selection and no longer a price, even while another map
  // is active.
  EXPECT_EQ(airport().buttonText->text, "Play here");
  EXPECT_EQ(Money::amount(), 0.0);
}

TEST_F(CatalogueTest, AStoredMapThatIsNotInTheCatalogueFallsBackToTheCityWithOneLine) {
  prefs.SetString("active.map", "moon");
  // The lookup runs on each call and again in the refresh below, yet the fallback may be logged
  // only once, or a picker that redraws often would flood the log.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(gameManager->GetActiveMap(), &city());
  gameManager->RefreshMapUI();
  const std::string line = "The active map \"moon\" is not in the map catalogue; playing the city";
  const std::vector<std::string> texts = log.Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), line), 1);
  gameManager->ResetGame();
  EXPECT_EQ(loadedMaps, (std::vector<std::string>{"city"}));
  EXPECT_EQ(prefs.GetString("active.map"), "moon") << "the player's choice is kept";
}

}  // namespace
}  // namespace game::match_test
