// The menu's stage: the shipped menu scene puts three display vacuums on it, wearing the active
// skin and its neighbours, where the menu camera shows them between the title and the upgrades.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/register.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/register.h"
#include "engine/render/camera.h"
#include "engine/render/register.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/skin_manager.h"
#include "game/game_setup.h"
#include "game/match/game_manager.h"
#include "game/players/base_player.h"
#include "game/players/player_skin.h"
#include "game/ui/ui_manager.h"
#include "game/world/pickup.h"
#include "shipped_menu_fixture.h"

namespace game {
namespace {

// Checks the menu's three display vacuums from three sides: which skins they wear, where the menu
// camera puts them on screen, and how the neighbouring skins are chosen. The first two tests load
// the shipped scene and reach the models through the game manager. The third builds only the skin
// catalogue and the UI manager by hand, so it can try lists the shipped catalogue does not have.
// The stored "skin" preference decides the active skin.
class MenuStageTest : public shipped_menu::GameComponentsWorld {
 protected:
  void LoadMenu() {
    LoadMenuScene();
    Step(2);
  }

  // The names of the head models that show on a display vacuum.
  static std::vector<std::string> ShownHeads(engine::SceneObject& model) {
    // Collects direct children of the head that are switched on and whose names start with "Model
    // - ". A model without a head gives an empty list, which fails the comparison with the one
    // expected name.
    std::vector<std::string> shown;
    if (engine::SceneObject* head = model.Find("Model/Head")) {
      for (engine::SceneObject* child : head->children()) {
        if (child->activeSelf() && child->name().rfind("Model - ", 0) == 0) shown.push_back(child->name());
      }
    }
    return shown;
  }
};

TEST_F(MenuStageTest, ThreeDisplayVacuumsWearTheActiveSkinAndItsNeighbours) {
  // Stored before the menu loads, so that the stage is dressed from it at the start.
  prefs.SetString("skin", "Robo");
  LoadMenu();
  ASSERT_NE(GameManager::instance, nullptr);
  ASSERT_NE(SkinManager::instance, nullptr);
  const std::vector<HooverCharacter>& skins = SkinManager::instance->skins;
  ASSERT_GE(skins.size(), 3u);
  // The expected neighbours are taken by position from the catalogue, so Robo's place has to be
  // certain first: the previous skin is then the entry at index 1.
  ASSERT_EQ(skins[2].name, "Robo");

  struct Case {
    const char* field;
    engine::Ref<engine::SceneObject> model;
    std::string skin;
  };
  const GameManager& gm = *GameManager::instance;
  const Case cases[] = {{"menuPlayer", gm.menuPlayer, "Robo"},
                        {"menuPlayerPrev", gm.menuPlayerPrev, skins[1].name},
                        {"menuPlayerNext", gm.menuPlayerNext, skins[3].name}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    ASSERT_NE(c.model, nullptr);
    auto* skin = c.model->GetComponent<PlayerSkin>();
    ASSERT_NE(skin, nullptr) << "the stand-in was not replaced by a copy of the player's vacuum";
    EXPECT_EQ(skin->shownSkin(), c.skin);
    // Comparing the whole list also catches a second head left switched on beside the right one.
    EXPECT_EQ(ShownHeads(*c.model), std::vector<std::string>{"Model - " + c.skin});
    // The copies keep the look of a player but not the component that would make them one.
    EXPECT_EQ(c.model->GetComponent<BasePlayer>(), nullptr);
    ASSERT_NE(c.model->parent(), nullptr);
    EXPECT_EQ(c.model->parent()->name(), "Previews");
  }
  // The stage is decoration: nothing on it is a pickup a round could count.
  std::vector<Pickup*> pickups;
  // The `true` includes inactive objects, so a pickup that is merely switched off would be found
  // too.
  world.FindObjectsOfType(pickups, true);
  EXPECT_TRUE(pickups.empty());
  EXPECT_EQ(log.Count(engine::log::Level::Error), 0u) << ::testing::PrintToString(log.Texts());
}

TEST_F(MenuStageTest, TheMenuCameraShowsTheVacuumsBetweenTheTitleAndTheUpgrades) {
  for (const glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(1080, 1920), glm::ivec2(720, 1600)}) {
    SCOPED_TRACE(::testing::Message() << screen.x << " x " << screen.y);
    engine::Screen::SetSize(screen);
    // Only the first size loads the menu. The others resize the running one, and no step is taken
    // before the positions are read.
    if (!GameManager::instance) LoadMenu();
    ASSERT_NE(GameManager::instance, nullptr);
    const engine::Camera* camera = GameManager::instance->menuCamera.Get();
    ASSERT_NE(camera, nullptr);
    engine::SceneObject* ui = world.Find("UI");
    ASSERT_NE(ui, nullptr);
    engine::SceneObject* title = ui->Find("MainMenu/Title");
    engine::SceneObject* upgrades = ui->Find("MainMenu/Upgrades");
    ASSERT_TRUE(title && upgrades);
    // Screen y grows upwards, so the title's lower edge is its minimum and the upgrades' upper
    // edge is their maximum. The names say where a vacuum must be: below the one and above the
    // other.
    const float below = title->GetComponent<engine::RectTransform>()->screenRect().min.y;
    const float above = upgrades->GetComponent<engine::RectTransform>()->screenRect().max().y;
    // Without a gap between the two, no point could pass the checks that follow.
    ASSERT_LT(above, below);

    const GameManager& gm = *GameManager::instance;
    for (const engine::Ref<engine::SceneObject>& model : {gm.menuPlayer, gm.menuPlayerPrev, gm.menuPlayerNext}) {
      ASSERT_NE(model, nullptr);
      SCOPED_TRACE(model->name());
      // The head, the body and the plug at the hose's far end.
      for (const char* part : {"Model/Head", "Trail1", "Trail3"}) {
        SCOPED_TRACE(part);
        const engine::SceneObject* object = model->Find(part);
        ASSERT_NE(object, nullptr);
        const glm::vec3 at = camera->WorldToScreenPoint(object->transform().position());
        // The depth has to be positive because a point behind the camera can also project to
        // coordinates inside the screen.
        EXPECT_GT(at.z, 0.0f);
        EXPECT_GT(at.x, 0.0f);
        EXPECT_LT(at.x, static_cast<float>(screen.x));
        EXPECT_GT(at.y, above);
        EXPECT_LT(at.y, below);
      }
    }
  }
}

TEST_F(MenuStageTest, TheSideSkinsAreTheActiveSkinsNeighboursWrappingAround) {
  engine::SceneObject& managers = world.CreateObject("Managers");
  SkinManager& catalogue = managers.AddComponent<SkinManager>();
  UIManager& ui = managers.AddComponent<UIManager>();
  struct Case {
    std::vector<std::string> skins;
    std::string active;
    std::string next, prev;
  };
  // The neighbours wrap at both ends: after Robo, the last of three, comes Default, and before
  // Default comes Robo. A single skin is its own neighbour on both sides. For the unknown "Gone"
  // the count starts at Default, and in a list of two both directions lead to Kitty.
  const Case cases[] = {
      {{"Default", "Kitty", "Robo"}, "Kitty", "Robo", "Default"},
      {{"Default", "Kitty", "Robo"}, "Default", "Kitty", "Robo"},
      {{"Default", "Kitty", "Robo"}, "Robo", "Default", "Kitty"},
      {{"Default"}, "Default", "Default", "Default"},
      {{"Default", "Kitty"}, "Gone", "Kitty", "Kitty"},  // an unknown active skin falls back to Default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active);
    // The same two managers serve every case without a step in between, so the neighbours must be
    // worked out from the current list and preference at each call.
    catalogue.skins.clear();
    for (const std::string& name : c.skins) catalogue.skins.push_back(HooverCharacter{name});
    prefs.SetString("skin", c.active);
    ASSERT_NE(ui.nextSkin(), nullptr);
    ASSERT_NE(ui.prevSkin(), nullptr);
    EXPECT_EQ(ui.nextSkin()->name, c.next);
    EXPECT_EQ(ui.prevSkin()->name, c.prev);
  }
  // An empty catalogue has no Default to fall back on, so both neighbours are null and a caller
  // has to check for that.
  catalogue.skins.clear();
  EXPECT_EQ(ui.nextSkin(), nullptr);
  EXPECT_EQ(ui.prevSkin(), nullptr);
}

}  // namespace
}  // namespace game
