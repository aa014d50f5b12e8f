#pragma once
// LocalisationKeys: the names of the localisation keys, one constant per key, so code names a
// key once and a typing error fails to compile. The game's own keys are named as they are
// written; the shared texts of the services layer ("Group.Item") are named with the dot as "_".
// Every key listed here has a text in each language file.

#include <array>
#include <string_view>

namespace game {

// clang-format off
#define VACUVIA_LOCALISATION_KEYS(X) \
  X(ACH_DAYSINROW, "ACH_DAYSINROW") \
  X(ACH_EATCARS, "ACH_EATCARS") \
  X(ACH_EATPEOPLE, "ACH_EATPEOPLE") \
  X(ACH_EATTHINGS, "ACH_EATTHINGS") \
  X(ACH_HIGHSCORE, "ACH_HIGHSCORE") \
  X(ACH_TOMORROW, "ACH_TOMORROW") \
  X(COLLECT_DIALOG_DOUBLE, "COLLECT_DIALOG_DOUBLE") \
  X(COLLECT_DIALOG_SINGLE, "COLLECT_DIALOG_SINGLE") \
  X(COLLECT_DIALOG_TRIPLE, "COLLECT_DIALOG_TRIPLE") \
  X(GAME_LOAD_LOADING, "GAME_LOAD_LOADING") \
  X(GAME_LOAD_TIP, "GAME_LOAD_TIP") \
  X(GAME_LOAD_TIP_ONE, "GAME_LOAD_TIP_ONE") \
  X(GAME_LOAD_TIP_THREE, "GAME_LOAD_TIP_THREE") \
  X(GAME_LOAD_TIP_TWO, "GAME_LOAD_TIP_TWO") \
  X(GAME_START_DRAG, "GAME_START_DRAG") \
  X(GAME_START_GO, "GAME_START_GO") \
  X(GAME_START_READY, "GAME_START_READY") \
  X(GAME_START_SET, "GAME_START_SET") \
  X(IN_GAME_BATTERY, "IN_GAME_BATTERY") \
  X(IN_GAME_PLAYER_NAME, "IN_GAME_PLAYER_NAME") \
  X(IN_GAME_SIZE_UP, "IN_GAME_SIZE_UP") \
  X(MAIN_TAPTOSTART, "MAIN_TAPTOSTART") \
  X(MAIN_TITLE, "MAIN_TITLE") \
  X(MAP_BUY_BUTTON, "MAP_BUY_BUTTON") \
  X(MAP_SELECT, "MAP_SELECT") \
  X(MAP_TITLE_AIRPORT, "MAP_TITLE_AIRPORT") \
  X(MAP_TITLE_CITY, "MAP_TITLE_CITY") \
  X(MAP_YOU_UNLOCKED, "MAP_YOU_UNLOCKED") \
  X(NOTIFICATION, "NOTIFICATION") \
  X(SETTINGS_POLICY, "SETTINGS_POLICY") \
  X(SETTINGS_TITLE, "SETTINGS_TITLE") \
  X(SHOP_BACK, "SHOP_BACK") \
  X(SHOP_OK, "SHOP_OK") \
  X(SIL_DIALOG_COLLECT, "SIL_DIALOG_COLLECT") \
  X(SIL_DIALOG_CONTINUE, "SIL_DIALOG_CONTINUE") \
  X(SIL_DIALOG_NOTHANKS, "SIL_DIALOG_NOTHANKS") \
  X(SIL_MODE_UNLOCKMESSAGE, "SIL_MODE_UNLOCKMESSAGE") \
  X(START_BOOST, "START_BOOST") \
  X(START_NOBOOST, "START_NOBOOST") \
  X(UPGRADE_NAME_BATTERY, "UPGRADE_NAME_BATTERY") \
  X(UPGRADE_NAME_OFFLINE, "UPGRADE_NAME_OFFLINE") \
  X(UPGRADE_NAME_SPEED, "UPGRADE_NAME_SPEED") \
  X(VAC_NAME, "VAC_NAME") \
  X(VAC_NAME_ASTRONAUT, "VAC_NAME_ASTRONAUT") \
  X(VAC_NAME_CORPORAL, "VAC_NAME_CORPORAL") \
  X(VAC_NAME_FOOTBALL, "VAC_NAME_FOOTBALL") \
  X(VAC_NAME_GRADUATE, "VAC_NAME_GRADUATE") \
  X(VAC_NAME_KID_VACCY, "VAC_NAME_KID_VACCY") \
  X(VAC_NAME_LAZY, "VAC_NAME_LAZY") \
  X(VAC_NAME_METAL, "VAC_NAME_METAL") \
  X(VAC_NAME_PAPER_BOY, "VAC_NAME_PAPER_BOY") \
  X(VAC_NAME_PUNK, "VAC_NAME_PUNK") \
  X(VAC_NAME_REGGAE, "VAC_NAME_REGGAE") \
  X(VAC_NAME_SANTA, "VAC_NAME_SANTA") \
  X(VAC_NAME_VACO, "VAC_NAME_VACO") \
  X(VAC_NAME_VIKING, "VAC_NAME_VIKING") \
  X(VAC_NAME_WING, "VAC_NAME_WING") \
  /* the settings panel and the reward dialog's headings */ \
  X(SETTINGS_SOUND, "SETTINGS_SOUND") \
  X(SETTINGS_HAPTICS, "SETTINGS_HAPTICS") \
  X(SETTINGS_BATTERY_SAVER, "SETTINGS_BATTERY_SAVER") \
  X(SETTINGS_REDUCED_MOTION, "SETTINGS_REDUCED_MOTION") \
  X(SETTINGS_SIZE_CLASS, "SETTINGS_SIZE_CLASS") \
  X(SETTINGS_SUPPORT, "SETTINGS_SUPPORT") \
  X(SETTINGS_MORE_GAMES, "SETTINGS_MORE_GAMES") \
  X(COLLECT_DIALOG_AWAY, "COLLECT_DIALOG_AWAY") \
  X(COLLECT_DIALOG_TITLE, "COLLECT_DIALOG_TITLE") \
  X(COLLECT_DIALOG_EARNED, "COLLECT_DIALOG_EARNED") \
  /* the shared texts of the services layer */ \
  X(Ads_Advert, "Ads.Advert") \
  X(Ads_RewardIn, "Ads.RewardIn") \
  X(Ads_Skip, "Ads.Skip") \
  X(Generic_Level, "Generic.Level") \
  X(Generic_Ok, "Generic.Ok") \
  X(Popup_NoInternet, "Popup.NoInternet") \
  X(Popup_NoInternetTitle, "Popup.NoInternetTitle") \
  X(Rating_Body, "Rating.Body") \
  X(Rating_Later, "Rating.Later") \
  X(Rating_Rate, "Rating.Rate") \
  X(Rating_Title, "Rating.Title")
// clang-format on

struct LocalisationKeys {
#define VACUVIA_KEY_CONSTANT(name, key) static constexpr const char* name = key;
  VACUVIA_LOCALISATION_KEYS(VACUVIA_KEY_CONSTANT)
#undef VACUVIA_KEY_CONSTANT

  /// Every key of the table, in its order.
  static constexpr std::array all{
#define VACUVIA_KEY_VALUE(name, key) std::string_view(key),
      VACUVIA_LOCALISATION_KEYS(VACUVIA_KEY_VALUE)
#undef VACUVIA_KEY_VALUE
  };
};

}  // namespace game
